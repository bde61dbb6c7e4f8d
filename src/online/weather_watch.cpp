/*
 * Wraps refreshWeather with a one-shot patience timer and a count of running lookups. refresh
 * always starts a lookup, while retry does so only when none is under way.
 */
#include "online/weather_watch.h"

#include "core/app_state.h"
#include "online/weather.h"

#include <QPointer>

#include <utility>

namespace tw {

WeatherWatch::WeatherWatch(AppState &state, Endpoints endpoints, std::chrono::milliseconds patience)
    : state_(state), endpoints_(std::move(endpoints)) {
    patience_.setSingleShot(true);
    patience_.setInterval(patience);
    connect(&patience_, &QTimer::timeout, this, [this] {
        if (state_.weatherEnabled.get() && !state_.weatherInfo.get())
            state_.weatherUnavailable.set(true);
    });
}

void WeatherWatch::refresh() {
    if (state_.weatherEnabled.get() && !state_.weatherInfo.get())
        patience_.start();
    lookup();
}

void WeatherWatch::retry() {
    if (state_.weatherUnavailable.get() && running_ == 0)
        lookup();
}

QCoro::Task<> WeatherWatch::lookup() {
    // The watch may be destroyed while the lookup waits, so the counter is touched afterwards only
    // through this guarded pointer.
    QPointer<WeatherWatch> self(this);
    ++running_;
    co_await refreshWeather(state_, endpoints_);
    if (self)
        --running_;
}

} // namespace tw
