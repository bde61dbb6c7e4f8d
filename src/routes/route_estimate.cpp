/*
 * Estimates a route's time from its length and average climb, and formats those hours as clock
 * text.
 */
#include "routes/route_estimate.h"

#include "routes/duration_text.h"

#include <algorithm>

namespace tw {

double routeHours(const ImportedRoute &route, bool cycling) {
    const double metresPerKm = route.km > 0 ? route.ascent / route.km : 0.0;
    if (cycling)
        return route.km / std::clamp(27.0 - 0.55 * metresPerKm, 14.0, 30.0);
    // 10 km with 200 m of climbing is 20 m per km, so 7.8 min/km and 1.3 h.
    const double minutesPerKm = std::clamp(0.09 * metresPerKm + 6.0, 5.0, 9.0);
    return route.km * minutesPerKm / 60.0;
}

QString estimateFor(const ImportedRoute &route, const QString &sport) {
    return clockText(hoursAndMinutes(routeHours(route, sport != QLatin1String("Laufen"))));
}

} // namespace tw
