#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace tw::ui {

// Paints the brand mark into box (designed on 240 × 252 units), drawn up to
// progress 0..1: the ring first, the thread overlapping it, the dot last.
void paintTidewrenMark(QPainter &painter, const QRectF &box, const QColor &color, double progress);

// The mark at a fixed progress, in a box of size × 1.05 size.
class TidewrenMark : public QWidget {
    Q_OBJECT
public:
    // No colour: the ink token of the surrounding theme.
    explicit TidewrenMark(double size, std::optional<QColor> color = std::nullopt, double progress = 1.0,
                          QWidget *parent = nullptr);

    void setProgress(double progress);
    double progress() const { return progress_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double size_;
    std::optional<QColor> color_;
    double progress_;
};

// Draws the mark once from nothing to whole over its duration (easeInOutCubic).
class AnimatedTidewrenMark : public TidewrenMark {
    Q_OBJECT
public:
    AnimatedTidewrenMark(double size, std::optional<QColor> color, int durationMs, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QVariantAnimation *animation_;
};

} // namespace tw::ui
