#pragma once

#include "core/json.h"
#include "core/records/online_records.h"
#include "net/endpoints.h"

#include <QString>

#include <qcorotask.h>

#include <optional>
#include <utility>

namespace tw {

class AppState;

// The current conditions of an Open-Meteo forecast reply; absent when a required member
// is missing or any member has the wrong type.
std::optional<WeatherInfo> parseForecast(const Json &reply, const QString &place);

// Finds the place (typed, else located), fetches its current weather and sets weatherInfo;
// clears it when weather is switched off. Any failure keeps the previous value. Never fails.
QCoro::Task<> refreshWeather(AppState &state, Endpoints endpoints);

// The weather operations with the application's state and endpoints.
class WeatherService {
public:
    WeatherService(AppState &state, Endpoints endpoints) : state_(state), endpoints_(std::move(endpoints)) {}

    QCoro::Task<> refreshWeather() const { return tw::refreshWeather(state_, endpoints_); }

private:
    AppState &state_;
    Endpoints endpoints_;
};

} // namespace tw
