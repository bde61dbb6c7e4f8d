/*
 * A round icon button whose look is worked out anew in paintEvent from hover, press and keyboard
 * focus. The enter and leave handlers only request the repaint that lets underMouse() take effect.
 */
#include "ui/widgets/icon_button.h"

#include "ui/theme/focus_ring.h"
#include "ui/theme/icons.h"
#include "ui/theme/tokens.h"

#include <QPainter>

namespace tw::ui {

namespace {
constexpr int kIconSize = 20;
}

IconButton::IconButton(const QString &icon, const QString &toolTip, QWidget *parent)
    : KeyboardFocusButton(parent), icon_(icon) {
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab, not focused by a click, so the focus ring means the keyboard.
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(sizeHint());
}

void IconButton::enterEvent(QEnterEvent *event) {
    update();
    QAbstractButton::enterEvent(event);
}

void IconButton::leaveEvent(QEvent *event) {
    update();
    QAbstractButton::leaveEvent(event);
}

void IconButton::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown() || hasKeyboardFocus()) {
        painter.setPen(Qt::NoPen);
        // A press gives a stronger tint than hover or keyboard focus, and wins when they coincide.
        painter.setBrush(withOpacity(t.ink, isDown() ? 0.1 : 0.06));
        painter.drawEllipse(rect());
    }
    // Half the height as corner radius turns the ring into a circle around the button.
    if (hasKeyboardFocus())
        paintFocusRing(painter, rect(), height() / 2.0);
    // Centres the icon, leaving 10 on each side of the 40-wide button; the device pixel ratio is
    // passed on for a sharp pixmap.
    painter.drawPixmap((width() - kIconSize) / 2, (height() - kIconSize) / 2,
                       iconPixmap(icon_, t.ink, kIconSize, devicePixelRatioF()));
}

} // namespace tw::ui
