#pragma once

#include "ui/theme/focus_ring.h"

#include <QAbstractButton>
#include <QFocusEvent>

namespace tw::ui {

// A control that tells the keyboard's focus (Tab, Backtab) from a click's, so that it draws the
// theme's focus ring only for the keyboard.
template <class Control>
class KeyboardFocus : public Control {
public:
    using Control::Control;

protected:
    bool hasKeyboardFocus() const { return keyboardFocus_; }
    void focusInEvent(QFocusEvent *event) override {
        keyboardFocus_ = isKeyboardFocusReason(event->reason());
        Control::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent *event) override {
        keyboardFocus_ = false;
        Control::focusOutEvent(event);
    }

private:
    bool keyboardFocus_ = false;
};

using KeyboardFocusButton = KeyboardFocus<QAbstractButton>;

} // namespace tw::ui
