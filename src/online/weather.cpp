/*
 * Looks up a place, asks the forecast service about it and publishes the outcome in AppState.
 * refreshWeather drives the sequence: findPlace settles the position and label, forecastUrl builds
 * the address, and parseForecast turns the reply into a WeatherInfo or nothing. The results reach
 * the rest of the app through weatherInfo and weatherUnavailable, while weatherEnabled is read
 * both before and after the waits.
 */
#include "online/weather.h"

#include "core/app_state.h"
#include "online/geocoding.h"
#include "online/location.h"
#include "online/service_request.h"

#include <cmath>
#include <limits>

namespace tw {

namespace {

// A typed place, else the Windows location with its town's name, else the IP's place.
QCoro::Task<std::optional<LocatedPlace>> findPlace(Endpoints endpoints, QString typed) {
    // A typed place that cannot be found ends the search with no result; it does not fall back to
    // the located position.
    if (!typed.isEmpty())
        co_return co_await geocodePlace(std::move(endpoints), std::move(typed));
    if (const std::optional<GeoPosition> position = co_await locateByWindowsService()) {
        const std::optional<QString> label = co_await reverseLabel(endpoints, *position);
        // A failed name lookup costs only the label, since the position alone is enough for a
        // forecast.
        co_return LocatedPlace{*position, label.value_or(unnamedPlaceLabel())};
    }
    co_return co_await locateByIp(std::move(endpoints));
}

// No unit parameters: the service's defaults are °C, km/h and mm.
QUrl forecastUrl(const QString &base, GeoPosition position) {
    return serviceUrl(base, QStringLiteral("/v1/forecast"),
                      {{QStringLiteral("latitude"), coordinateText(position.latitude)},
                       {QStringLiteral("longitude"), coordinateText(position.longitude)},
                       {QStringLiteral("current"),
                        QStringLiteral("temperature_2m,precipitation,weather_code,wind_speed_10m")}});
}

// A number, 0 when null or missing; absent for any other type.
std::optional<double> numberOrZero(const Json &object, const char *key) {
    // The two outcomes stay apart: a dry reply without precipitation counts as 0, while text in
    // that member rejects the whole reply.
    const Json *value = member(object, key);
    return value ? numberValue(value) : 0.0;
}

} // namespace

std::optional<WeatherInfo> parseForecast(const Json &reply, const QString &place) {
    const Json *current = member(reply, "current");
    if (!current || !current->is_object())
        return std::nullopt;
    const auto temperature = numberValue(member(*current, "temperature_2m"));
    const auto wind = numberValue(member(*current, "wind_speed_10m"));
    const auto precipitation = numberOrZero(*current, "precipitation");
    const auto code = numberOrZero(*current, "weather_code");
    // The range check comes before the cast below, because converting a double that does not fit
    // an int is undefined. A code of 61.0 becomes 61, while 3e9 rejects the reply.
    if (!temperature || !wind || !precipitation || !code || std::abs(*code) > std::numeric_limits<int>::max())
        return std::nullopt;
    WeatherInfo info;
    info.place = place;
    info.tempC = *temperature;
    info.windKmh = *wind;
    info.precipMm = *precipitation;
    info.code = static_cast<int>(*code);
    return info;
}

QCoro::Task<> refreshWeather(AppState &state, Endpoints endpoints) {
    if (!state.weatherEnabled.get()) {
        state.weatherInfo.set(nullptr);
        state.weatherUnavailable.set(false);
        co_return;
    }
    // Copied first, because endpoints is moved into findPlace before the forecast address is
    // built.
    const QString forecastBase = endpoints.openMeteoForecast;
    const std::optional<LocatedPlace> place =
        co_await findPlace(std::move(endpoints), state.weatherCity.get().trimmed());
    // Stays empty both when no place was found and when the reply could not be parsed, so the two
    // failures are handled alike below.
    std::optional<WeatherInfo> info;
    if (place) {
        const Json reply = co_await fetchJson(forecastUrl(forecastBase, place->position));
        info = parseForecast(reply, place->label);
    }
    // Switched off while we were asking: it stays off and empty.
    if (!state.weatherEnabled.get())
        co_return;
    if (info) {
        state.weatherInfo.set(makeShared<WeatherInfo>(*info));
        state.weatherUnavailable.set(false);
    } else if (!state.weatherInfo.get()) {
        state.weatherUnavailable.set(true);
    }
}

} // namespace tw
