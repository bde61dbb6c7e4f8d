#pragma once

#include "ui/widgets/keyboard_focus.h"

namespace tw::ui {

// A compact full-width row with a check box first, its text, and a line below;
// a click or Space ticks it.
class CheckRow : public KeyboardFocusButton {
    Q_OBJECT
public:
    explicit CheckRow(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tw::ui
