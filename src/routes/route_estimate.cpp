/*
 * Divides the length by 10 km/h for "Laufen", else 26 km/h, ignoring ascent: 13 km cycling gives
 * "0:30 h".
 */
#include "routes/route_estimate.h"

#include "routes/duration_text.h"

namespace tw {

QString estimateFor(const ImportedRoute &route, const QString &sport) {
    const double kmPerHour = sport == QLatin1String("Laufen") ? 10.0 : 26.0;
    return clockText(hoursAndMinutes(route.km / kmPerHour));
}

} // namespace tw
