/*
 * Thins a long polyline to the points that matter at a given zoom and remembers the result per
 * whole zoom level. at() turns a pixel tolerance into world units and calls simplified() the first
 * time a level is needed. That fills the cache from a const method without a lock, so sharing one
 * object between threads needs outside locking.
 */
#include "ui/map/polyline_levels.h"

#include "ui/map/web_mercator.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace tw::ui::map {

namespace {

constexpr double tolerancePixels = 0.25;

double squaredDistanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    // This is the squared length. It is 0 when both ends coincide, as on a closed loop; t then
    // stays 0 and the distance to that single point counts, without a division by zero.
    const double length = QPointF::dotProduct(ab, ab);
    const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0.0;
    const QPointF d = p - (a + t * ab);
    return QPointF::dotProduct(d, d);
}

} // namespace

QList<QPointF> simplified(const QList<QPointF> &points, double tolerance) {
    const qsizetype n = points.size();
    if (n < 3)
        return points;
    std::vector<bool> keep(static_cast<size_t>(n), false);
    keep.front() = keep.back() = true;
    const double limit = tolerance * tolerance;
    // An explicit stack: a recursion as deep as a 50,000-point track could overflow.
    std::vector<std::pair<qsizetype, qsizetype>> spans{{0, n - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        // Starting below 0 lets the first inner point win even at distance 0. A span of two
        // neighbours has no inner point, so index stays -1 and the span is done.
        double farthest = -1;
        qsizetype index = -1;
        for (qsizetype i = first + 1; i < last; ++i) {
            const double d = squaredDistanceToSegment(points[i], points[first], points[last]);
            if (d > farthest) {
                farthest = d;
                index = i;
            }
        }
        // The farthest point splits the span and becomes an end of both halves. Each half is
        // shorter than the span, so the loop ends.
        if (index >= 0 && farthest > limit) {
            keep[static_cast<size_t>(index)] = true;
            spans.emplace_back(first, index);
            spans.emplace_back(index, last);
        }
    }
    QList<QPointF> out;
    for (qsizetype i = 0; i < n; ++i)
        if (keep[static_cast<size_t>(i)])
            out.append(points[i]);
    return out;
}

PolylineLevels::PolylineLevels(QList<QPointF> world) : world_(std::move(world)) {}

const QList<QPointF> &PolylineLevels::at(double zoom) const {
    // Rounded up, so zoom 12.3 uses the list for level 13, which is fine enough for both. The
    // clamp keeps the index within the 19 slots.
    const auto level = static_cast<size_t>(std::clamp(static_cast<int>(std::ceil(zoom)), 0, 18));
    if (!made_[level]) {
        levels_[level] = simplified(world_, tolerancePixels / worldPixels(static_cast<double>(level)));
        made_[level] = true;
    }
    return levels_[level];
}

} // namespace tw::ui::map
