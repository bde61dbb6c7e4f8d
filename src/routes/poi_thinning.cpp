/*
 * Orders supply points along the route and drops close repeats. Water at km 1.0, 1.3 and 1.5
 * leaves 1.0 and 1.5, since distance counts from the last kept point.
 */
#include "routes/poi_thinning.h"

#include <algorithm>
#include <cmath>

namespace tw {

QList<RoutePoi> sortedAndThinned(QList<RoutePoi> pois) {
    std::stable_sort(pois.begin(), pois.end(), [](const RoutePoi &a, const RoutePoi &b) { return a.km < b.km; });
    QList<RoutePoi> kept;
    for (const RoutePoi &poi : pois) {
        if (kept.isEmpty() || poi.kind != kept.last().kind || std::abs(poi.km - kept.last().km) >= samePlaceKm)
            kept.append(poi);
    }
    return kept;
}

} // namespace tw
