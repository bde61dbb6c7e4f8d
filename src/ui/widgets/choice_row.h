#pragma once

#include "ui/widgets/keyboard_focus.h"

namespace tw::ui {

// A full-width answer: selected, it has a thicker ink border and a check mark at the right.
class ChoiceRow : public KeyboardFocusButton {
    Q_OBJECT
public:
    ChoiceRow(const QString &text, bool selected, QWidget *parent = nullptr);

    bool isSelected() const { return selected_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool selected_;
};

// A small rounded label that is on (ink fill, paper text) or off (line border, secondary text).
class Chip : public KeyboardFocusButton {
    Q_OBJECT
public:
    Chip(const QString &text, bool selected, QWidget *parent = nullptr);

    bool isSelected() const { return selected_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool selected_;
};

} // namespace tw::ui
