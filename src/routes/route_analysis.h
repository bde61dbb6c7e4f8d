#pragma once

#include "core/records/imported_route.h"
#include "routes/route_poi.h"

#include <QList>
#include <QString>

namespace tw {

// The German advice on time, terrain, fuelling and supply for a route. `sport` "Rad" means
// cycling, anything else running; `pois` are the route's supply points sorted by km, absent when
// they were not looked up or could not be loaded: then the advice says nothing of supply, since
// what was not loaded is no sign that nothing is there.
QString analyzeRoute(const ImportedRoute &route, const QString &sport, const std::optional<QList<RoutePoi>> &pois);

} // namespace tw
