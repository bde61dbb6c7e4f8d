#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <cmath>

namespace tw::ui::map {

inline constexpr int tileSize = 256;
inline constexpr double minZoom = 3;
inline constexpr double maxZoom = 18;

struct GeoPoint {
    double lat = 0.0;
    double lon = 0.0;
};

// A position on the Web-Mercator square, 0..1 from west to east and from north to south.
QPointF project(GeoPoint point);
GeoPoint unproject(QPointF world);
// A track's points projected in order, longitudes unwrapped from the first point on, so that
// a track across the 180th meridian runs past 1 (or below 0) instead of across the world.
QList<QPointF> projectTrack(const QList<GeoPoint> &points);
// The copy of a world x, one world width apart from the next, that lies nearest the reference.
inline double nearestCopy(double x, double reference) { return x + std::round(reference - x); }

// Pixels across the whole world at a zoom level.
inline double worldPixels(double zoom) { return tileSize * std::exp2(zoom); }

// The highest zoom (within the clamp) at which the projected bounds fit the view with a margin on every side.
double zoomToFit(const QRectF &worldBounds, QSize view, int margin);

// Bounds of the projected points; empty for no points.
QRectF projectedBounds(const QList<QPointF> &world);

} // namespace tw::ui::map
