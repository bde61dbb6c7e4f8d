#pragma once

#include <QAbstractButton>

class QVariantAnimation;

namespace tw::ui::map {

// A 32 × 32 white map control with a rounded border and an icon; a press spreads a
// soft ripple from where it was pressed. The colours stay light in dark mode, like the map.
class MapButton : public QAbstractButton {
    Q_OBJECT
public:
    MapButton(const QString &icon, const QString &accessibleName, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QString icon_;
    QPointF rippleFrom_;
    double ripple_ = 0; // 0 none … 1 spread out and faded
    QVariantAnimation *animation_;
};

} // namespace tw::ui::map
