#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace tw::ui {

// Draws a ring gauge: the track, an arc from twelve o'clock clockwise by the
// clamped fraction, and round(fraction × 100) unclamped in the centre.
void paintRing(QPainter &painter, const QRectF &square, double fraction, double stroke, const QColor &color,
               const QColor &track, const QColor &numberColor);

// A percentage gauge that animates to each new value over 900 ms (easeOutCubic),
// from 0 on first display.
class RingGauge : public QWidget {
    Q_OBJECT
public:
    RingGauge(int value, QColor color, int size = 72, double stroke = 9, QWidget *parent = nullptr);

    void setValue(int value);
    // Takes over from a gauge this one replaces: shows its fraction and animates
    // from there to the own value, instead of counting up from 0.
    void continueFrom(double shownFraction);
    int value() const { return value_; }
    double shownFraction() const { return fraction_; }
    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void animateTo(int value);

    int value_;
    QColor color_;
    int size_;
    double stroke_;
    double fraction_ = 0.0;
    bool shown_ = false;
    QVariantAnimation *animation_;
};

} // namespace tw::ui
