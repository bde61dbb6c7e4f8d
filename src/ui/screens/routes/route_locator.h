#pragma once

#include "core/records/imported_route.h"
#include "routes/route_poi.h"

#include <QList>
#include <QString>

namespace tw::ui {

// What the map says after locating the athlete: the text and how long it stays.
struct LocateMessage {
    QString text;
    int shownMs = 0;
};

// Where a position lies along the route, and what supply comes next.
LocateMessage locateMessage(const QList<RoutePoint> &points, const QList<RoutePoi> &pois, double lat, double lon);

} // namespace tw::ui
