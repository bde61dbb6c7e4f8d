#pragma once

#include "core/json.h"
#include "core/records/online_records.h"
#include "net/endpoints.h"

#include <QString>

#include <qcorotask.h>

#include <optional>

namespace tw {

class AppState;

// The current conditions of an Open-Meteo forecast reply; absent when a required member
// is missing or any member has the wrong type.
std::optional<WeatherInfo> parseForecast(const Json &reply, const QString &place);

// Finds the place (typed, else located), fetches its current weather and sets weatherInfo;
// clears it when weather is switched off. Any failure keeps the previous value, and marks the
// weather unavailable when there is none. Never fails.
QCoro::Task<> refreshWeather(AppState &state, Endpoints endpoints);

} // namespace tw
