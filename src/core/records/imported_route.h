#pragma once

#include <QList>
#include <QString>

namespace tw {

struct RoutePoint {
    double lat = 0.0;
    double lon = 0.0;
    double ele = 0.0; // metres; 0 when the file gives none

    bool operator==(const RoutePoint &) const = default;
};

// A GPX route: track points in file order, at least two.
struct ImportedRoute {
    QString name;
    QString fileName;
    QList<RoutePoint> points;
    double km = 0.0;
    double ascent = 0.0;

    bool operator==(const ImportedRoute &) const = default;
};

} // namespace tw
