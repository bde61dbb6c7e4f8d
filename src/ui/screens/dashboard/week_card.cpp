#include "ui/screens/dashboard/week_card.h"

#include "core/german_calendar.h"
#include "core/german_count.h"
#include "ui/screens/dashboard/dashboard_parts.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/theme/workout_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {
constexpr int tilePadding = 8;
constexpr int tileHeight = 74;
constexpr double tileRadius = 10;
constexpr int barHeight = 4;

QFont dayFont() { return interStyle(13, std::nullopt, 700).font; }
QFont titleFont() { return interStyle(10.5).font; }
} // namespace

WeekTile::WeekTile(const PlannedDay &day, bool today, QWidget *parent)
    : QAbstractButton(parent), day_(day), today_(today) {
    setObjectName(u"weekTile_%1"_s.arg(day.day));
    setCursor(Qt::PointingHandCursor);
    setToolTip(day.title);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize WeekTile::sizeHint() const { return {80, tileHeight}; }
QSize WeekTile::minimumSizeHint() const { return {36, tileHeight}; }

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
    const QRect titleRect(inner.left(), inner.top() + dayHeight + 2, inner.width(), titleMetrics.height());
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(day_.title, Qt::ElideRight, inner.width()));

    painter.setPen(Qt::NoPen);
    painter.setBrush(typeColor(day_.type, t));
    painter.drawRoundedRect(QRectF(inner.left(), inner.bottom() - barHeight + 1, inner.width(), barHeight),
                            barHeight / 2.0, barHeight / 2.0);
}

WeekCard::WeekCard(const QList<PlannedDay> &week, int trainingDayCount, int today,
                   std::function<void(const PlannedDay &)> select, QWidget *parent)
    : RCard(nullptr, defaultPadding, parent) {
    setObjectName(u"weekCard"_s);
    body()->setSpacing(12);
    auto *captionRow = new QHBoxLayout;
    captionRow->addWidget(captionLabel(u"Deine Woche"_s, u"weekCaption"_s), 1);
    captionRow->addWidget(interStyle(11).in(role::muted).label(
        counted(trainingDayCount, u"Trainingstag"_s, u"Trainingstage"_s) + u" · Tag antippen für Details"_s, u"weekHint"_s));
    body()->addLayout(captionRow);

    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(6);
    for (const PlannedDay &day : week) {
        auto *tile = new WeekTile(day, day.day == today);
        connect(tile, &QAbstractButton::clicked, this, [select, day] { select(day); });
        tiles->addWidget(tile, 1);
    }
    body()->addLayout(tiles);
}

} // namespace tw::ui
