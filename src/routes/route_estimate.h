#pragma once

#include "core/records/imported_route.h"

#include <QString>

namespace tw {

// How long the route takes, in hours, by its length and its climbing per kilometre: running at
// 5 to 9 min/km, riding at 14 to 30 km/h. Every text about the route uses this one estimate.
double routeHours(const ImportedRoute &route, bool cycling);

// routeHours for the sport ("Laufen" or anything else, which rides), as "1:05 h".
QString estimateFor(const ImportedRoute &route, const QString &sport);

} // namespace tw
