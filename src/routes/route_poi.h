#pragma once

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

} // namespace tw
