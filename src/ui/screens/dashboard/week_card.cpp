/*
 * Draws the week as tappable day tiles that break into several rows when the card gets narrow.
 * WeekCard builds the tiles and hands them to a WeekStrip, which has no layout: it derives the
 * column count from the widths of the tiles' texts and places them itself on resize. The tiles
 * paint themselves, and a click runs the select callback with a copy of that tile's day. Measuring
 * and painting share the same fonts and padding, so the column choice and the line breaks agree.
 */
#include "ui/screens/dashboard/week_card.h"

#include "core/german_calendar.h"
#include "core/german_count.h"
#include "ui/screens/dashboard/dashboard_parts.h"
#include "ui/theme/text_style.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/tokens.h"
#include "ui/theme/workout_colors.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {
constexpr int tilePadding = 8;
constexpr int tileHeight = 74;
constexpr double tileRadius = 10;
constexpr int barHeight = 4;

constexpr int tileGap = 6;

QFont dayFont() { return interStyle(13, std::nullopt, 700).font; }
QFont titleFont() { return interStyle(10.5).font; }

// Wide enough for the day's short name and the longest word of its title.
int readableWidth(const PlannedDay &day) {
    int widest = QFontMetrics(dayFont()).horizontalAdvance(weekdayShort(day.day));
    const QFontMetrics titleMetrics(titleFont());
    for (const QString &word : day.title.split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, titleMetrics.horizontalAdvance(word));
    // Both side paddings and one spare pixel: a longest word of 60 px asks for 60 + 16 + 1 = 77,
    // which leaves titleLines() 61 px, so the word stays whole.
    return widest + 2 * tilePadding + 1;
}

// The seven tiles side by side where each can show its title in whole words, else in rows of
// four, three or two tiles.
class WeekStrip : public QWidget {
public:
    explicit WeekStrip(const QList<WeekTile *> &tiles) : tiles_(tiles) {
        // The tiles arrive without a parent; from here the strip owns them. The neediest tile
        // decides for the whole strip, as the tiles share one width.
        for (WeekTile *tile : tiles_) {
            tile->setParent(this);
            tileWidthNeeded_ = std::max(tileWidthNeeded_, readableWidth(tile->day()));
        }
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // Has to use the same column count as resizeEvent(), or the last row would be cut off. Seven
    // tiles at four per row give (7 + 3) / 4 = 2 rows and 2 * 74 + 6 = 154 px.
    int heightForWidth(int width) const override {
        const int perRow = columns(width);
        const int rows = (static_cast<int>(tiles_.size()) + perRow - 1) / perRow;
        return rows * tileHeight + (rows - 1) * tileGap;
    }
    QSize sizeHint() const override { return {7 * 80 + 6 * tileGap, tileHeight}; }
    // One tile's width is enough, since columns() can go down to a single column.
    QSize minimumSizeHint() const override { return {tileWidthNeeded_, tileHeight}; }

protected:
    void resizeEvent(QResizeEvent *) override {
        const int perRow = columns(width());
        const int tileWidth = widthOfTiles(width(), perRow);
        for (int i = 0; i < tiles_.size(); ++i)
            tiles_[i]->setGeometry((i % perRow) * (tileWidth + tileGap), (i / perRow) * (tileHeight + tileGap),
                                   tileWidth, tileHeight);
    }

private:
    // Integer division drops the remainder, which stays free on the right: 600 px for seven tiles
    // gives (600 - 36) / 7 = 80, with 4 px left over.
    static int widthOfTiles(int width, int perRow) { return (width - (perRow - 1) * tileGap) / perRow; }
    // Takes the largest listed count whose tiles are wide enough. At 596 px with 90 needed, seven
    // tiles would get 80 each and fail, while four get (596 - 18) / 4 = 144.
    int columns(int width) const {
        for (const int perRow : {7, 4, 3, 2})
            if (widthOfTiles(width, perRow) >= tileWidthNeeded_)
                return perRow;
        return 1;
    }

    QList<WeekTile *> tiles_;
    int tileWidthNeeded_ = 0;
};

// A title in at most two lines of that width: whole words on the first, the rest on the second,
// cut with an ellipsis only where even that does not fit.
QStringList tileTitleLines(const QString &title, const QFontMetrics &metrics, int width) {
    const QStringList words = title.split(u' ', Qt::SkipEmptyParts);
    QString first;
    qsizetype taken = 0;
    // Adds words while the joined line still fits; taken ends up as the number of words on the
    // first line.
    for (; taken < words.size(); ++taken) {
        const QString longer = first.isEmpty() ? words[taken] : first + u' ' + words[taken];
        if (metrics.horizontalAdvance(longer) > width)
            break;
        first = longer;
    }
    // An empty title has no words, so it ends here too, as one empty line.
    if (taken == words.size())
        return {first};
    if (first.isEmpty()) // one word wider than the tile
        return {metrics.elidedText(title, Qt::ElideRight, width)};
    // With room for "Locker" but not for "Locker laufen", the title "Locker laufen 40 min" becomes
    // "Locker" and "laufen 40 min".
    return {first, metrics.elidedText(words.mid(taken).join(u' '), Qt::ElideRight, width)};
}

} // namespace

WeekTile::WeekTile(const PlannedDay &day, bool today, QWidget *parent)
    : KeyboardFocusButton(parent), day_(day), today_(today) {
    setObjectName(u"weekTile_%1"_s.arg(day.day));
    setCursor(Qt::PointingHandCursor);
    // Carries the full title, since the painted one may be cut.
    setToolTip(day.title);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize WeekTile::sizeHint() const { return {80, tileHeight}; }
QSize WeekTile::minimumSizeHint() const { return {36, tileHeight}; }

QStringList WeekTile::titleLines() const {
    return tileTitleLines(day_.title, QFontMetrics(titleFont()), width() - 2 * tilePadding);
}

void WeekTile::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    QColor fill = Qt::transparent;
    if (today_)
        fill = t.isDark ? withOpacity(QColor::fromRgba(0xFF2C2A27), 0.6) : QColor::fromRgba(0xFFF6F4F1);
    paintBox(painter, rect(), tileRadius, fill, today_ ? t.ink : t.line, today_ ? 1.4 : 1.0);

    const QRect inner = rect().adjusted(tilePadding, tilePadding, -tilePadding, -tilePadding);
    painter.setFont(dayFont());
    painter.setPen(t.ink);
    const int dayHeight = QFontMetrics(dayFont()).height();
    painter.drawText(QRect(inner.left(), inner.top(), inner.width(), dayHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     weekdayShort(day_.day));

    painter.setFont(titleFont());
    painter.setPen(t.muted);
    const QFontMetrics titleMetrics(titleFont());
    int top = inner.top() + dayHeight + 2;
    for (const QString &line : titleLines()) {
        painter.drawText(QRect(inner.left(), top, inner.width(), titleMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        top += titleMetrics.height();
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(typeColor(day_.type, t));
    // QRect::bottom() is the last pixel row inside the rectangle, hence the + 1: in a 74 px tile
    // the bar covers rows 62 to 65 and keeps the 8 px padding below.
    painter.drawRoundedRect(QRectF(inner.left(), inner.bottom() - barHeight + 1, inner.width(), barHeight),
                            barHeight / 2.0, barHeight / 2.0);
    if (hasKeyboardFocus())
        paintFocusRing(painter, rect(), tileRadius);
}

WeekCard::WeekCard(const QList<PlannedDay> &week, int trainingDayCount, int today,
                   std::function<void(const PlannedDay &)> select, QWidget *parent)
    : RCard(nullptr, defaultPadding, parent) {
    setObjectName(u"weekCard"_s);
    body()->setSpacing(12);
    auto *captionRow = new QHBoxLayout;
    captionRow->setSpacing(12);
    // The caption stays whole; in a narrow window the hint wraps beside it instead.
    CardLabel *caption = captionLabel(u"Deine Woche"_s, u"weekCaption"_s);
    caption->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    captionRow->addWidget(caption, 0, Qt::AlignTop);
    QLabel *hint = interStyle(11).in(role::muted).label(
        counted(trainingDayCount, u"Trainingstag"_s, u"Trainingstage"_s) + u" · Tag antippen für Details"_s, u"weekHint"_s);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignRight | Qt::AlignTop);
    captionRow->addWidget(hint, 1);
    body()->addLayout(captionRow);

    QList<WeekTile *> tiles;
    for (const PlannedDay &day : week) {
        auto *tile = new WeekTile(day, day.day == today);
        // The handler copies select and day, because the loop variable and the parameters are gone
        // by the time of a click. select has to hold a callable, as an empty std::function throws
        // when called.
        connect(tile, &QAbstractButton::clicked, this, [select, day] { select(day); });
        tiles.append(tile);
    }
    body()->addWidget(new WeekStrip(tiles));
}

} // namespace tw::ui
