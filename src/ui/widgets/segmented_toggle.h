#pragma once

#include "ui/widgets/keyboard_focus.h"

#include <QStringList>
#include <QWidget>

namespace tw::ui {

// A row of joined parts of which one is chosen (filled in ink); a click or the arrow
// keys choose another. No check mark: the fill says which.
class SegmentedToggle : public KeyboardFocus<QWidget> {
    Q_OBJECT
public:
    SegmentedToggle(QStringList labels, int chosen, double labelSize, QWidget *parent = nullptr);

    int chosen() const { return chosen_; }
    QString chosenLabel() const { return labels_.value(chosen_); }
    QStringList labels() const { return labels_; }
    void choose(int index);
    QRect partRect(int index) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void chosenChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStringList labels_;
    int chosen_;
};

} // namespace tw::ui
