#pragma once

#include "core/records/imported_route.h"

#include <QList>

namespace tw {

struct RouteSample {
    double lat = 0.0;
    double lon = 0.0;
    double km = 0.0; // along the route from the first point

    bool operator==(const RouteSample &) const = default;
};

inline constexpr double sampleSpacingKm = 0.3;

// The first and the last point, and between them each point at least sampleSpacingKm along
// the route after the previous sample.
QList<RouteSample> samples(const ImportedRoute &route);

} // namespace tw
