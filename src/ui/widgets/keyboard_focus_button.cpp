/*
 * The reason given with a focus-in event decides whether focus counts as the keyboard's; losing
 * focus clears the flag.
 */
#include "ui/widgets/keyboard_focus_button.h"

#include <QFocusEvent>

namespace tw::ui {

void KeyboardFocusButton::focusInEvent(QFocusEvent *event) {
    // Focus set by code or by window activation does not count either.
    keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void KeyboardFocusButton::focusOutEvent(QFocusEvent *event) {
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
}

} // namespace tw::ui
