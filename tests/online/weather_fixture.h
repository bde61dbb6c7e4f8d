#pragma once

#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "net/endpoints.h"
#include "online/weather.h"
#include "support/loopback_http.h"

#include <QCoroTask>

#include <algorithm>

#include <gtest/gtest.h>

namespace tw::test {

// A forecast reply as Open-Meteo sends it.
inline const std::string goodForecast =
    R"({"latitude":51.2,"longitude":7.0,"current":{"time":"2026-12-16T08:00","interval":900,)"
    R"("temperature_2m":3.4,"precipitation":0.2,"weather_code":61,"wind_speed_10m":14.8}})";

inline const std::string forecastTarget =
    "/v1/forecast?latitude=51.2&longitude=7.0&current=temperature_2m,precipitation,weather_code,wind_speed_10m";

inline Endpoints endpointsAt(const QString &url) {
    Endpoints endpoints;
    for (QString *entry : {&endpoints.openMeteoForecast, &endpoints.openMeteoGeocoding, &endpoints.nominatim,
                           &endpoints.ipGeolocation, &endpoints.overpassMain, &endpoints.overpassFallback,
                           &endpoints.mapTiles})
        *entry = url;
    return endpoints;
}

// Every outside service on one loopback server, and weather shown from an earlier refresh.
struct WeatherFixture : testing::Test {
    // Members are initialised in this order: state takes store and clock, and endpoints reads
    // server.url(), so those three must stay above their users.
    LoopbackHttp server;
    Store store{std::nullopt};
    FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(8, 0))};
    AppState state{store, clock, {}};
    Endpoints endpoints = endpointsAt(server.url());
    Shared<WeatherInfo> previous = makeShared<WeatherInfo>(WeatherInfo{QStringLiteral("Vorher"), 10, 5, 0, 1});

    WeatherFixture() {
        state.weatherInfo.set(previous);
        server.on("/v1/forecast", LoopbackHttp::json(goodForecast));
    }
    // Blocks until the coroutine has ended, so a test can check the state straight afterwards.
    void refresh() { QCoro::waitFor(refreshWeather(state, endpoints)); }
    bool unchanged() const { return state.weatherInfo.get() == previous; }
};

// No weather shown yet for a named place, and the forecasts asked for counted.
struct WeatherWatchFixture : WeatherFixture {
    WeatherWatchFixture() {
        state.weatherInfo.set(nullptr);
        state.weatherCity.set(QStringLiteral("Wuppertal"));
        server.on("/v1/search", LoopbackHttp::json(R"({"results":[{"name":"Wuppertal","latitude":51.2,"longitude":7.0}]})"));
    }
    std::size_t forecastsAsked() const {
        const auto targets = server.targets();
        return std::count(targets.begin(), targets.end(), forecastTarget);
    }
};

} // namespace tw::test
