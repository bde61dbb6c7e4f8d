#pragma once

#include <QString>

namespace tw {

// Every outside host the application talks to, besides the account server.
// End-to-end tests point each one at a loopback server through the environment.
struct Endpoints {
    QString openMeteoForecast = QStringLiteral("https://api.open-meteo.com");
    QString openMeteoGeocoding = QStringLiteral("https://geocoding-api.open-meteo.com");
    QString nominatim = QStringLiteral("https://nominatim.openstreetmap.org");
    QString ipGeolocation = QStringLiteral("https://ipapi.co");
    QString overpassMain = QStringLiteral("https://overpass-api.de/api/interpreter");
    QString overpassFallback = QStringLiteral("https://overpass.kumi.systems/api/interpreter");
    QString mapTiles = QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png");

    // The defaults, each replaced by TIDEWREN_ENDPOINT_<NAME> when that is set and not empty
    // (OPEN_METEO_FORECAST, OPEN_METEO_GEOCODING, NOMINATIM, IP_GEOLOCATION, OVERPASS_MAIN,
    // OVERPASS_FALLBACK, MAP_TILES).
    static Endpoints fromEnvironment();
};

} // namespace tw
