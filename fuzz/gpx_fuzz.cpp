// Feeds arbitrary bytes to the GPX route reader; a route it returns must be one the app can use.
#include "ingest/gpx_route.h"

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const auto route = tw::gpxRouteFromBytes(
        QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)),
        QStringLiteral("fuzz.gpx"));
    if (!route)
        return 0;
    if (route->points.size() < 2 || route->points.size() > 50'000 || route->name.isEmpty() ||
        !(route->km >= 0) || !(route->ascent >= 0))
        __builtin_trap();
    for (const tw::RoutePoint &p : route->points) {
        if (!(std::abs(p.lat) <= 90) || !(std::abs(p.lon) <= 180) || !std::isfinite(p.ele))
            __builtin_trap();
    }
    return 0;
}
