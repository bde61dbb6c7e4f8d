#pragma once

#include "ui/widgets/keyboard_focus.h"

namespace tw::ui {

struct Destination;

// One row of the "Mehr" list: leading icon, label, trailing chevron; a line below it.
class MoreRow : public KeyboardFocusButton {
    Q_OBJECT
public:
    MoreRow(const Destination &destination, bool last, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString icon_;
    bool last_;
};

} // namespace tw::ui
