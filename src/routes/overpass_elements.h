#pragma once

#include "core/json.h"
#include "routes/route_poi.h"
#include "routes/route_samples.h"

#include <QList>

namespace tw {

// The query asks for no more; a server that sends more is not read further.
inline constexpr qsizetype elementsPerQuery = 80;

// The supply points among the first elementsPerQuery entries of an Overpass "elements" array,
// each at the km of the nearest of the route's samples. Entries without a position are skipped;
// anything but an array gives none.
QList<RoutePoi> poisFromElements(const Json &elements, const QList<RouteSample> &samples);

} // namespace tw
