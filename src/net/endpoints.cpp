/*
 * Builds the set of service addresses from the struct's default initialisers, then lets one
 * environment variable per entry override its default.
 */
#include "net/endpoints.h"

#include <QtGlobal>

namespace tw {

namespace {

void replaceFrom(QString &entry, const char *variable) {
    // Trimmed before the empty check, so a variable holding only spaces leaves the default in
    // place.
    const QString value = qEnvironmentVariable(variable).trimmed();
    if (!value.isEmpty())
        entry = value;
}

} // namespace

Endpoints Endpoints::fromEnvironment() {
    Endpoints endpoints;
    replaceFrom(endpoints.openMeteoForecast, "TIDEWREN_ENDPOINT_OPEN_METEO_FORECAST");
    replaceFrom(endpoints.openMeteoGeocoding, "TIDEWREN_ENDPOINT_OPEN_METEO_GEOCODING");
    replaceFrom(endpoints.nominatim, "TIDEWREN_ENDPOINT_NOMINATIM");
    replaceFrom(endpoints.ipGeolocation, "TIDEWREN_ENDPOINT_IP_GEOLOCATION");
    // An override replaces the whole string, so the default's /api/interpreter path is not kept.
    replaceFrom(endpoints.overpassMain, "TIDEWREN_ENDPOINT_OVERPASS_MAIN");
    replaceFrom(endpoints.overpassFallback, "TIDEWREN_ENDPOINT_OVERPASS_FALLBACK");
    replaceFrom(endpoints.mapTiles, "TIDEWREN_ENDPOINT_MAP_TILES");
    return endpoints;
}

} // namespace tw
