/*
 * Notes whether the keyboard brought the focus before passing the event on, so the flag is current
 * when the base class reacts.
 */
#include "ui/widgets/keyboard_focus_button.h"

#include "ui/theme/focus_ring.h"

#include <QFocusEvent>

namespace tw::ui {

void KeyboardFocusButton::focusInEvent(QFocusEvent *event) {
    keyboardFocus_ = isKeyboardFocusReason(event->reason());
    QAbstractButton::focusInEvent(event);
}

void KeyboardFocusButton::focusOutEvent(QFocusEvent *event) {
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
}

} // namespace tw::ui
