#pragma once

#include "ui/widgets/keyboard_focus.h"

class QVariantAnimation;

namespace tw::ui::map {

// A 32 × 32 white map control with a rounded border and an icon; a press spreads a
// soft ripple from where it was pressed. The colours stay light in dark mode, like the map.
class MapButton : public KeyboardFocusButton {
    Q_OBJECT
public:
    MapButton(const QString &icon, const QString &accessibleName, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {32, 32}; }
    // While busy the icon turns into a spinning arc and the button's name says what it waits for.
    void setBusy(bool busy, const QString &waitingName = QString());
    bool busy() const { return busy_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QString icon_;
    QString name_;
    bool busy_ = false;
    double spin_ = 0; // 0 … 1 turn
    QPointF rippleFrom_;
    double ripple_ = 0; // 0 none … 1 spread out and faded
    QVariantAnimation *animation_;
    QVariantAnimation *spinner_;
};

} // namespace tw::ui::map
