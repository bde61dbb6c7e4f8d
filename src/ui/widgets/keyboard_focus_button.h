#pragma once

#include <QAbstractButton>

namespace tw::ui {

// A button that tells the keyboard's focus (Tab, Backtab) from a click's, so that it draws
// the theme's focus ring only for the keyboard.
class KeyboardFocusButton : public QAbstractButton {
    Q_OBJECT
public:
    using QAbstractButton::QAbstractButton;

protected:
    bool hasKeyboardFocus() const { return keyboardFocus_; }
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool keyboardFocus_ = false;
};

} // namespace tw::ui
