// The weather that could not be had is looked for again when the network returns or the app
// comes to the front.
#include "app/weather_retry.h"

#include "net/network_return.h"
#include "online/weather_watch.h"
#include "weather_fixture.h"

#include <QGuiApplication>
#include <QTest>

#include <functional>

namespace tw {
namespace {

using test::LoopbackHttp;

class WeatherRetry : public test::WeatherWatchFixture {};

// Each round first lets a lookup fail with a 502, then makes the server answer properly. After
// that only the moment under test can start the lookup that brings the weather.
TEST_F(WeatherRetry, TheNetworkBackOrTheAppInFrontLooksAgain) {
    const struct {
        const char *moment;
        std::function<void(NetworkReturn &)> happen;
    } moments[] = {
        {"network back", [](NetworkReturn &network) { Q_EMIT network.returned(); }},
        {"app in front", [](NetworkReturn &) { Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive); }},
    };
    for (const auto &m : moments) {
        SCOPED_TRACE(m.moment);
        // The state outlives a round, so without this the second one would find the first one's
        // weather and pass without a lookup.
        state.weatherInfo.set(nullptr);
        server.on("/v1/forecast", LoopbackHttp::html("<html>Bad Gateway</html>", 502));
        NetworkReturn network;
        WeatherWatch watch(state, endpoints);
        retryWeatherWhenBack(watch, network);
        watch.refresh();
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.weatherUnavailable(); }));
        // Counted after the failure, so that the last check can demand exactly one more request
        // for the moment.
        const std::size_t asked = forecastsAsked();

        server.on("/v1/forecast", LoopbackHttp::json(test::goodForecast));
        m.happen(network);
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.weatherInfo() != nullptr; }));
        EXPECT_FALSE(state.weatherUnavailable());
        EXPECT_EQ(forecastsAsked(), asked + 1);
    }
}

} // namespace
} // namespace tw
