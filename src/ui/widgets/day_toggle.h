#pragma once

#include "ui/widgets/keyboard_focus.h"

class QVariantAnimation;

namespace tw::ui {

// A weekday that is on (ink fill, paper label) or off (line border, muted label);
// the change of look eases over 160 ms.
class DayToggle : public KeyboardFocusButton {
    Q_OBJECT
public:
    DayToggle(const QString &label, bool selected, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    QSize sizeHint() const override { return {44, 40}; }
    QSize minimumSizeHint() const override { return {30, 36}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool selected_;
    double fill_; // 0 off … 1 on, animated
    QVariantAnimation *animation_;
};

} // namespace tw::ui
