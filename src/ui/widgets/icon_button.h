#pragma once

#include "ui/widgets/keyboard_focus.h"

namespace tw::ui {

// A round, flat button showing one outline icon in the ink colour of its theme.
class IconButton : public KeyboardFocusButton {
    Q_OBJECT
public:
    IconButton(const QString &icon, const QString &toolTip, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString icon_;
};

} // namespace tw::ui
