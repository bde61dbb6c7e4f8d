#pragma once

#include <QAbstractButton>

namespace tw::ui {

// A round, flat button showing one outline icon in the ink colour of its theme.
class IconButton : public QAbstractButton {
    Q_OBJECT
public:
    IconButton(const QString &icon, const QString &toolTip, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString icon_;
    bool keyboardFocus_ = false; // reached with Tab, so the ring shows
};

} // namespace tw::ui
