#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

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
    // Which version of the file it was read from: one saved anew under the same name is another route.
    qint64 fileSize = 0;
    qint64 fileModifiedMs = 0;

    bool operator==(const ImportedRoute &) const = default;
};

} // namespace tw
