#pragma once

#include "ui/widgets/keyboard_focus.h"

namespace tw::ui {

// One best in a list: what (1 km, 5 min), the value, a muted line about when and where, and
// "Neu" for a fresh one. A row that holds an activity opens it on a click, Enter or Space.
class BestRow : public KeyboardFocusButton {
    Q_OBJECT
public:
    BestRow(const QString &name, const QString &value, const QString &detail, bool fresh, bool first,
            QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool first_;
    bool hovered_ = false;
};

} // namespace tw::ui
