/*
 * Turns a position into a German message about where it lies on a route. It finds the nearest
 * route point and its distance from the start, then reports either how far off the route the
 * position is or the next supply point ahead.
 */
#include "ui/screens/routes/route_locator.h"

#include "core/geo_distance.h"
#include "core/german_number.h"

#include <limits>

namespace tw::ui {

namespace {

// In kilometres; exactly 2.0 still counts as on the route.
constexpr double onRouteKm = 2.0;


} // namespace

// The points of interest must be sorted by km, because the first one not behind the position is
// taken as the next.
LocateMessage locateMessage(const QList<RoutePoint> &points, const QList<RoutePoi> &pois, double lat, double lon) {
    double along = 0;
    double nearestKm = 0;
    double nearest = std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < points.size(); ++i) {
        // Adds the leg from the previous point, so along is the route distance from the start to
        // point i.
        if (i > 0)
            along += dist(points[i - 1].lat, points[i - 1].lon, points[i].lat, points[i].lon);
        const double d = dist(points[i].lat, points[i].lon, lat, lon);
        // Where a route passes the same place twice, the earlier pass and its lower km win.
        if (d < nearest) { // the first of equally near points
            nearest = d;
            nearestKm = along;
        }
    }
    if (nearest > onRouteKm)
        return {QStringLiteral("Du bist %1 km von der Route entfernt.").arg(germanNumber(nearest, 1)), 6000};
    for (const RoutePoi &poi : pois) {
        // At km 12.4 with entries at 5, 18 and 30, the one at 18 is chosen, 5.6 km ahead. An entry
        // exactly at the position counts as next.
        if (poi.km >= nearestKm)
            return {QStringLiteral("Du bist bei km %1 — nächste Versorgung: %2 bei km %3 (in %4 km).")
                        .arg(germanNumber(nearestKm, 1), poi.name, germanNumber(poi.km, 1), germanNumber(poi.km - nearestKm, 1)),
                    8000};
    }
    return {QStringLiteral("Du bist bei km %1 — auf der Reststrecke ist keine Versorgung mehr eingetragen.")
                .arg(germanNumber(nearestKm, 1)),
            8000};
}

} // namespace tw::ui
