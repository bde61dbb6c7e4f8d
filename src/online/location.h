#pragma once

#include "net/endpoints.h"

#include <QString>

#include <qcorotask.h>

#include <optional>

namespace tw {

// Decimal degrees.
struct GeoPosition {
    double latitude = 0.0;
    double longitude = 0.0;
};

struct LocatedPlace {
    GeoPosition position;
    QString label; // shown to the athlete
};

// The label when a position has no name.
QString unnamedPlaceLabel();

// "51.2;7.0" from the location script; absent unless two numbers within the globe's range.
std::optional<GeoPosition> parseLocationOutput(const QString &output);

// The Windows location service through PowerShell (up to 14 s); absent elsewhere or on any failure.
QCoro::Task<std::optional<GeoPosition>> locateByWindowsService();

// The town's name at a position (Nominatim reverse lookup); absent on any failure.
QCoro::Task<std::optional<QString>> reverseLabel(Endpoints endpoints, GeoPosition position);

// A coarse position from the IP address; absent on any failure.
QCoro::Task<std::optional<LocatedPlace>> locateByIp(Endpoints endpoints);

} // namespace tw
