/*
 * Paints one line of text with a rounded bar below it, showing how much of a wear interval is
 * used. The texts, the colour and the filled length all derive from the used and limit values
 * given to the constructor. sizeHint and paintEvent share the same fonts, gaps and line height, so
 * a change to one of these moves both the reserved space and the drawing.
 */
#include "ui/screens/gear/wear_bar.h"

#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"

#include <QPainter>

#include <algorithm>

namespace tw::ui {

namespace {

constexpr int barGap = 6;
constexpr int barHeight = 5;
constexpr int spaceBelow = 14;
constexpr int statusGap = 10;
constexpr int amountGap = 8;

QFont labelFont() { return interStyle(12.5, std::nullopt, 600).font; }
QFont amountFont() { return interStyle(11).font; }
QFont statusFont() { return interStyle(11, std::nullopt, 700).font; }

// The tallest of the three fonts sets the height, so name, amounts and status can be centred on
// one common line.
int lineHeight() {
    return std::max({QFontMetrics(labelFont()).height(), QFontMetrics(amountFont()).height(),
                     QFontMetrics(statusFont()).height()});
}

} // namespace

// Each half of the interval is stretched to a full blend: 0.25 lies midway between good and warn,
// 0.75 midway between warn and bad. At 0.5 the second blend starts at 0, which is plain warn, so
// the halves meet without a jump.
QColor wearColour(double ratio) {
    if (ratio >= 1.0)
        return fixed::bad;
    if (ratio >= 0.5)
        return blend(fixed::warn, fixed::bad, (ratio - 0.5) * 2);
    return blend(fixed::good, fixed::warn, ratio * 2);
}

WearBar::WearBar(const QString &label, qint64 used, qint64 limit, const QString &unit, QWidget *parent)
    : QWidget(parent), label_(label), used_(used), limit_(limit), unit_(unit) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The texts are only painted, so a screen reader gets them through the accessible name. It is
    // set once, as nothing here changes the values later.
    setAccessibleName(label_ + QStringLiteral(": ") + amountText() + QStringLiteral(", ") + statusText());
}

double WearBar::ratio() const {
    // An interval of nothing is spent by the first kilometre.
    if (limit_ <= 0)
        return used_ > 0 ? 1.2 : 0.0;
    // The casts avoid integer division, which would give 0 for 125 of 250 instead of 0.5. 260 of
    // 250 gives 1.04, and from 300 on the result stays at 1.2.
    return std::clamp(static_cast<double>(used_) / static_cast<double>(limit_), 0.0, 1.2);
}

QString WearBar::amountText() const {
    return QStringLiteral("%1 / %2 %3").arg(used_).arg(limit_).arg(unit_);
}

// Exactly at the limit this still says "noch 0", although the colour is already bad because the
// ratio is 1.0.
QString WearBar::statusText() const {
    if (used_ > limit_)
        return QStringLiteral("überfällig seit %1 %2").arg(used_ - limit_).arg(unit_);
    return QStringLiteral("noch %1 %2").arg(limit_ - used_).arg(unit_);
}

QColor WearBar::statusColour() const { return used_ > limit_ ? fixed::bad : colour(); }

QSize WearBar::sizeHint() const {
    const int width = QFontMetrics(labelFont()).horizontalAdvance(label_) + amountGap +
                      QFontMetrics(amountFont()).horizontalAdvance(amountText()) + statusGap +
                      QFontMetrics(statusFont()).horizontalAdvance(statusText());
    // The space below the bar belongs to the widget but stays unpainted, which keeps stacked bars
    // apart.
    return {width, lineHeight() + barGap + barHeight + spaceBelow};
}

QSize WearBar::minimumSizeHint() const { return {120, sizeHint().height()}; }

void WearBar::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int line = lineHeight();

    // Right to left: the status, the amounts, and the name in what is left, cut if need be.
    const QFontMetrics statusMetrics(statusFont());
    const int statusWidth = statusMetrics.horizontalAdvance(statusText());
    QRect status(width() - statusWidth, 0, statusWidth, line);
    painter.setFont(statusFont());
    painter.setPen(statusColour());
    painter.drawText(status, Qt::AlignRight | Qt::AlignVCenter, statusText());

    const int amountWidth = QFontMetrics(amountFont()).horizontalAdvance(amountText());
    QRect amount(status.left() - statusGap - amountWidth, 0, amountWidth, line);
    painter.setFont(amountFont());
    painter.setPen(t.muted);
    painter.drawText(amount, Qt::AlignRight | Qt::AlignVCenter, amountText());

    // In a narrow widget the amounts can begin left of the edge; the lower bound of 0 keeps the
    // name's width from going negative.
    const QRect name(0, 0, std::max(0, amount.left() - amountGap), line);
    painter.setFont(labelFont());
    painter.setPen(t.ink);
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(labelFont()).elidedText(label_, Qt::ElideRight, name.width()));

    const QRectF track(0, line + barGap, width(), barHeight);
    const double radius = barHeight / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(t.line);
    painter.drawRoundedRect(track, radius, radius);
    // The ratio may reach 1.2, so it is capped here to keep the fill inside the track: 260 of 250
    // fills it exactly.
    const double filled = track.width() * std::min(ratio(), 1.0);
    if (filled > 0) {
        painter.setBrush(colour());
        painter.drawRoundedRect(QRectF(track.left(), track.top(), filled, barHeight), radius, radius);
    }
}

} // namespace tw::ui
