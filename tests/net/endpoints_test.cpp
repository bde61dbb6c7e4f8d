/*
 * Checks that Endpoints::fromEnvironment reads each address from its own environment variable and
 * otherwise keeps the default of a plain Endpoints. The environment belongs to the whole process,
 * so changes go through ScopedEnv.
 */
#include "net/endpoints.h"
#include "support/temp_env.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(Endpoints, EachVariableReplacesItsOwnEntryOnly) {
    test::ScopedEnv env;
    const QString loopback = QStringLiteral("http://127.0.0.1:4711");
    const char *names[] = {"TIDEWREN_ENDPOINT_OPEN_METEO_FORECAST", "TIDEWREN_ENDPOINT_OPEN_METEO_GEOCODING",
                           "TIDEWREN_ENDPOINT_NOMINATIM",           "TIDEWREN_ENDPOINT_IP_GEOLOCATION",
                           "TIDEWREN_ENDPOINT_OVERPASS_MAIN",       "TIDEWREN_ENDPOINT_OVERPASS_FALLBACK",
                           "TIDEWREN_ENDPOINT_MAP_TILES"};
    // In the same order as names, since the loops pair them by index. A new endpoint needs a line
    // in both.
    QString Endpoints::*entries[] = {&Endpoints::openMeteoForecast, &Endpoints::openMeteoGeocoding,
                                     &Endpoints::nominatim,         &Endpoints::ipGeolocation,
                                     &Endpoints::overpassMain,      &Endpoints::overpassFallback,
                                     &Endpoints::mapTiles};
    for (const char *name : names)
        env.unset(name);
    const Endpoints defaults;
    // A literal, because comparing defaults with defaults would not notice a wrong address.
    EXPECT_EQ(Endpoints::fromEnvironment().nominatim, QStringLiteral("https://nominatim.openstreetmap.org"));

    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        // Ends with each pass; otherwise the variable of the previous pass would still be set and
        // its entry would differ from the default.
        test::ScopedEnv one;
        one.set(names[i], loopback);
        const Endpoints read = Endpoints::fromEnvironment();
        for (std::size_t j = 0; j < std::size(entries); ++j)
            EXPECT_EQ(read.*entries[j], i == j ? loopback : defaults.*entries[j]);
    }
}

TEST(Endpoints, EmptyVariableKeepsTheDefault) {
    test::ScopedEnv env;
    env.set("TIDEWREN_ENDPOINT_NOMINATIM", QString());
    EXPECT_EQ(Endpoints::fromEnvironment().nominatim, Endpoints().nominatim);
}

} // namespace
} // namespace tw
