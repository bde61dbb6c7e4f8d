#pragma once

#include "core/records/imported_route.h"
#include "net/endpoints.h"
#include "routes/route_poi.h"

#include <QList>

#include <qcorotask.h>

namespace tw {

// Drinking water, fuel stations and food shops along the route from the Overpass API, sorted
// by km, with repeats of one place thinned out. One query per chunk of route samples, all at
// once; each tries the main endpoint, then the fallback. Failures give fewer or no points.
QCoro::Task<QList<RoutePoi>> fetchRoutePois(ImportedRoute route, Endpoints endpoints);

} // namespace tw
