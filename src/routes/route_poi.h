#pragma once

#include <QList>
#include <QString>

namespace tw {

// A supply point along a route, from OpenStreetMap.
struct RoutePoi {
    double lat = 0.0;
    double lon = 0.0;
    QString kind; // "water", "fuel" or "shop"
    QString name;
    double km = 0.0; // along the route, at the nearest route sample

    bool operator==(const RoutePoi &) const = default;
};

// What a search along a route found; not complete when some stretches got no answer, not
// answered when none did (offline, say), so nothing is known about the route.
struct RoutePoiSearch {
    QList<RoutePoi> pois;
    bool complete = true;
    bool answered = true;
};

} // namespace tw
