#pragma once

#include "ui/map/slippy_map.h"

#include "core/records/imported_route.h"
#include "routes/route_poi.h"

#include <QList>
#include <QPixmap>

namespace tw::ui {

// The pictures the route map puts on its markers, drawn at the screen's pixel ratio.
QPixmap directionArrow(double clockwiseRadians, double pixelRatio);
QPixmap supplyMarker(const QString &kind, double pixelRatio);
QPixmap startMarker(double pixelRatio);
QPixmap endMarker(double pixelRatio);
QPixmap ownPositionMarker(double pixelRatio);

// Direction arrows along a route of more than 10 points, at 18, 42, 66 and 90 % of its points.
QList<map::SlippyMap::Marker> directionMarkers(const QList<RoutePoint> &points, double pixelRatio);

// One marker per supply point, with its name and km as the tooltip.
QList<map::SlippyMap::Marker> supplyMarkers(const QList<RoutePoi> &pois, double pixelRatio);

} // namespace tw::ui
