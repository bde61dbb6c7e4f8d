/*
 * Thins a route's points to spaced samples, each carrying its distance from the start.
 */
#include "routes/route_samples.h"

#include "core/geo_distance.h"

namespace tw {

QList<RouteSample> samples(const ImportedRoute &route) {
    const QList<RoutePoint> &points = route.points;
    QList<RouteSample> taken;
    double km = 0.0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const RoutePoint &point = points[i];
        // Skipped points add their length too, so km follows the full track.
        if (i > 0)
            km += dist(points[i - 1].lat, points[i - 1].lon, point.lat, point.lon);
        // Testing i == 0 first keeps last() off the empty list.
        if (i == 0 || i == points.size() - 1 || km - taken.last().km >= sampleSpacingKm)
            taken.append({point.lat, point.lon, km});
    }
    return taken;
}

} // namespace tw
