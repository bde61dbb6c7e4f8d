#pragma once

#include "routes/route_poi.h"

#include <QList>

namespace tw {

// Points closer than this to the last kept point of the same kind count as the same place.
inline constexpr double samePlaceKm = 0.4;

// Sorted by km (equal km keep their order), then in one pass each point is kept unless it has
// the kind of the last kept point and lies within samePlaceKm of it.
QList<RoutePoi> sortedAndThinned(QList<RoutePoi> pois);

} // namespace tw
