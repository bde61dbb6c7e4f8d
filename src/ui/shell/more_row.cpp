/*
 * Draws a list row as one button without child widgets: icon, label and chevron are painted
 * straight from the current theme's tokens. Hover and keyboard focus are looked up while painting
 * rather than stored here, so the enter and leave handlers only ask for a repaint.
 */
#include "ui/shell/more_row.h"

#include "ui/shell/destinations.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/icons.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"

#include <QPainter>

namespace tw::ui {

namespace {

constexpr int rowHeight = 56;
constexpr int kIconSize = 20;

} // namespace

MoreRow::MoreRow(const Destination &destination, bool last, QWidget *parent)
    : KeyboardFocusButton(parent), icon_(destination.icon), last_(last) {
    setText(destination.label);
    setFixedHeight(rowHeight);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus); // as the navigation bar's items
    setFont(interStyle(14, std::nullopt, 600).font);
    setAccessibleName(destination.label);
}

void MoreRow::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    if (underMouse())
        painter.fillRect(rect(), withOpacity(t.ink, 0.04));
    const double dpr = devicePixelRatioF();
    // Centres both icons: (56 - 20) / 2 leaves 18 px above and below.
    const int mid = (height() - kIconSize) / 2;
    painter.drawPixmap(4, mid, iconPixmap(icon_, t.ink, kIconSize, dpr));
    painter.setPen(t.ink);
    // The label starts at 4 + 20 + 16 = 40 px and stops 40 px before the right edge; the chevron
    // begins at width - 24, so 16 px stay free between them.
    painter.drawText(rect().adjusted(4 + kIconSize + 16, 0, -40, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    painter.drawPixmap(width() - kIconSize - 4, mid, iconPixmap(QStringLiteral("chevron-right"), t.muted, kIconSize, dpr));
    if (!last_)
        painter.fillRect(QRect(0, height() - 1, width(), 1), t.line);
    if (hasKeyboardFocus())
        paintFocusRing(painter, rect(), 8);
}

void MoreRow::enterEvent(QEnterEvent *event) {
    update();
    KeyboardFocusButton::enterEvent(event);
}

void MoreRow::leaveEvent(QEvent *event) {
    update();
    KeyboardFocusButton::leaveEvent(event);
}

} // namespace tw::ui
