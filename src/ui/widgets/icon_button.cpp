#include "ui/widgets/icon_button.h"

#include "ui/theme/icons.h"
#include "ui/theme/tokens.h"

#include <QFocusEvent>
#include <QPainter>

namespace tw::ui {

namespace {
constexpr int kIconSize = 20;
}

IconButton::IconButton(const QString &icon, const QString &toolTip, QWidget *parent)
    : QAbstractButton(parent), icon_(icon) {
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

void IconButton::focusInEvent(QFocusEvent *event) {
    keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void IconButton::focusOutEvent(QFocusEvent *event) {
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
}

void IconButton::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown() || keyboardFocus_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(t.ink, isDown() ? 0.1 : 0.06));
        painter.drawEllipse(rect());
    }
    painter.drawPixmap((width() - kIconSize) / 2, (height() - kIconSize) / 2,
                       iconPixmap(icon_, t.ink, kIconSize, devicePixelRatioF()));
}

} // namespace tw::ui
