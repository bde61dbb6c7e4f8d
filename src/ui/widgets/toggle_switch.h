#pragma once

#include "ui/widgets/keyboard_focus.h"

class QVariantAnimation;

namespace tw::ui {

// An on/off switch: a rounded track, ink when on, with a knob that slides across.
// A click or Space flips it.
class ToggleSwitch : public KeyboardFocusButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget *parent = nullptr);

    // Shows on without emitting toggled(); for following a state item.
    void showState(bool on);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    void slideKnob();
    QVariantAnimation *knob_;
};

} // namespace tw::ui
