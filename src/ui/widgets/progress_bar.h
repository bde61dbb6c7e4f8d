#pragma once

#include <QWidget>

class QVariantAnimation;

namespace tw::ui {

// An indeterminate progress bar: an ink segment running along a line-coloured
// track, both with fully rounded ends.
class IndeterminateBar : public QWidget {
    Q_OBJECT
public:
    IndeterminateBar(int width, int height, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double phase_ = 0.0;
    QVariantAnimation *animation_;
};

// A thin bar filled with ink to a fraction of its line-coloured track.
class StepBar : public QWidget {
    Q_OBJECT
public:
    explicit StepBar(QWidget *parent = nullptr);

    void setFraction(double fraction);
    double fraction() const { return fraction_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double fraction_ = 0.0;
};

} // namespace tw::ui
