#pragma once

#include <QList>
#include <QPointF>

#include <array>

namespace tw::ui::map {

// A long track simplified once per whole zoom level, so that a frame draws about as
// many points as the screen can show, not the 50,000 a watch recorded.
class PolylineLevels {
public:
    PolylineLevels() = default;
    explicit PolylineLevels(QList<QPointF> world);

    const QList<QPointF> &full() const { return world_; }
    // The points to draw at a zoom level: nothing a quarter pixel or less off the line is kept.
    const QList<QPointF> &at(double zoom) const;

private:
    QList<QPointF> world_;
    mutable std::array<QList<QPointF>, 19> levels_;
    mutable std::array<bool, 19> made_{};
};

// Douglas–Peucker: the points whose distance to the simplified line exceeds tolerance.
QList<QPointF> simplified(const QList<QPointF> &points, double tolerance);

} // namespace tw::ui::map
