/*
 * Ties two signals to one retry; with the weather watch as context object, Qt drops both
 * connections when it is destroyed, so the captured reference is not used afterwards.
 */
#include "app/weather_retry.h"

#include "net/network_return.h"
#include "online/weather_watch.h"

#include <QGuiApplication>

namespace tw {

void retryWeatherWhenBack(WeatherWatch &weather, const NetworkReturn &network) {
    QObject::connect(&network, &NetworkReturn::returned, &weather, [&weather] { weather.retry(); });
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &weather, [&weather](Qt::ApplicationState now) {
        if (now == Qt::ApplicationActive)
            weather.retry();
    });
}

} // namespace tw
