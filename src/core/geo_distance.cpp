/*
 * Works on coordinates in degrees: a haversine distance on a sphere, and a shift of longitudes by
 * whole turns.
 */
#include "core/geo_distance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw {

double dist(double lat1, double lon1, double lat2, double lon2) {
    constexpr double radians = std::numbers::pi / 180.0;
    const double sinHalfDLat = std::sin((lat2 - lat1) * radians / 2.0);
    const double sinHalfDLon = std::sin((lon2 - lon1) * radians / 2.0);
    const double h = sinHalfDLat * sinHalfDLat +
                     std::cos(lat1 * radians) * std::cos(lat2 * radians) * sinHalfDLon * sinHalfDLon;
    // Rounding can push h a hair above 1 for antipodal points.
    return 12742.0 * std::asin(std::min(1.0, std::sqrt(h)));
}

// With lon -179 and reference 179, -358 / 360 rounds to -1, so the result is 181.
double nearestLongitude(double lon, double reference) { return lon - 360.0 * std::round((lon - reference) / 360.0); }

} // namespace tw
