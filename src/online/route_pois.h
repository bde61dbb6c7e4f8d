#pragma once

#include "core/records/imported_route.h"
#include "net/endpoints.h"
#include "routes/route_poi.h"

#include <QList>

#include <qcorotask.h>

#include <chrono>

namespace tw {

// Drinking water, fuel stations and food shops along the route from the Overpass API, sorted
// by km, with repeats of one place thinned out. One query per chunk of route samples, two at a
// time; each tries the main endpoint, then the fallback. An endpoint answering 429 or 504 is
// asked again after its Retry-After, or after `backoff`, then twice that. Chunks that got no
// answer leave the search incomplete.
QCoro::Task<RoutePoiSearch> fetchRoutePois(ImportedRoute route, Endpoints endpoints,
                                           std::chrono::milliseconds backoff = std::chrono::seconds(2));

} // namespace tw
