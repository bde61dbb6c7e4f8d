/*
 * Converts between degrees and the Web-Mercator unit square, and works out bounds and zoom from
 * projected points. The results chain: projectTrack yields world points, projectedBounds their
 * rectangle, and zoomToFit the zoom at which that rectangle fits a view.
 */
#include "ui/map/web_mercator.h"

#include "core/geo_distance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw::ui::map {

namespace {
// Beyond this latitude the square ends; the poles lie at infinity.
constexpr double maxLatitude = 85.05112878;
} // namespace

QPointF project(GeoPoint point) {
    // Clamped first because tan and 1/cos grow without bound towards 90°.
    const double lat = std::clamp(point.lat, -maxLatitude, maxLatitude) * std::numbers::pi / 180;
    const double x = (point.lon + 180) / 360;
    // On the equator the logarithm is 0 and y is 0.5; at maxLatitude it reaches π and y is 0.
    const double y = (1 - std::log(std::tan(lat) + 1 / std::cos(lat)) / std::numbers::pi) / 2;
    return {x, y};
}

GeoPoint unproject(QPointF world) {
    const double lon = world.x() * 360 - 180;
    const double n = std::numbers::pi * (1 - 2 * world.y());
    const double lat = std::atan(std::sinh(n)) * 180 / std::numbers::pi;
    return {lat, lon};
}

QList<QPointF> projectTrack(const QList<GeoPoint> &points) {
    QList<QPointF> world;
    world.reserve(points.size());
    double previous = points.isEmpty() ? 0 : points.first().lon;
    for (const GeoPoint &p : points) {
        // Unwraps against the previous unwrapped longitude, so 179 followed by -179 becomes 181
        // and x = 361/360.
        previous = nearestLongitude(p.lon, previous);
        world.append(project({p.lat, previous}));
    }
    return world;
}

double zoomToFit(const QRectF &worldBounds, QSize view, int margin) {
    const double width = view.width() - 2.0 * margin;
    const double height = view.height() - 2.0 * margin;
    if (width <= 0 || height <= 0)
        return minZoom;
    // A single point (or a line along one axis) needs no room on that axis.
    const double zoomX = worldBounds.width() > 0 ? std::log2(width / (tileSize * worldBounds.width())) : maxZoom;
    const double zoomY = worldBounds.height() > 0 ? std::log2(height / (tileSize * worldBounds.height())) : maxZoom;
    // The tighter axis decides. A usable width of 1024 and bounds 0.25 wide give log2(1024 / 64) =
    // 4.
    return std::clamp(std::min(zoomX, zoomY), minZoom, maxZoom);
}

QRectF projectedBounds(const QList<QPointF> &world) {
    if (world.isEmpty())
        return {};
    // Seeded from the first point, not from 0, which would stretch the bounds to the corner.
    double left = world.first().x(), right = left, top = world.first().y(), bottom = top;
    for (const QPointF &p : world) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace tw::ui::map
