#include "online/geocoding.h"
#include "online/weather_watch.h"
#include "weather_fixture.h"

#include <QTest>

#include <future>
#include <utility>

namespace tw {
namespace {

using test::goodForecast;
using test::LoopbackHttp;
class Weather : public test::WeatherFixture {};

using Targets = std::vector<std::string>;

TEST_F(Weather, TypedPlaceNameThenForecast) {
    // The blanks around the name must be gone in the request: "  Wuppertal " goes out as
    // name=Wuppertal.
    state.weatherCity.set(QStringLiteral("  Wuppertal "));
    server.on("/v1/search", LoopbackHttp::json(R"({"results":[{"name":"Wuppertal","latitude":51.2,"longitude":7.0}]})"));
    refresh();
    // The whole list is compared, so an extra request or a swapped order fails too. The 51.2 and
    // 7.0 of the geocoding reply return in the forecast target, where 7.0 keeps its decimal.
    EXPECT_EQ(server.targets(), (Targets{"/v1/search?name=Wuppertal&count=1&language=de", test::forecastTarget}));
    const auto info = state.weatherInfo.get();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->place, QStringLiteral("Wuppertal"));
    EXPECT_DOUBLE_EQ(info->tempC, 3.4);
    EXPECT_DOUBLE_EQ(info->windKmh, 14.8);
    EXPECT_DOUBLE_EQ(info->precipMm, 0.2);
    EXPECT_EQ(info->code, 61);
}

TEST_F(Weather, CoordinatesGoOutInTheirShortestForm) {
    state.weatherCity.set(QStringLiteral("Nirgendwo"));
    // Both numbers catch careless formatting. 0.30000000000000004 is the double next to 0.3 and
    // needs all 17 digits, and -0.0000001 would become -1e-07 in many default formats, while the
    // request must carry plain decimals.
    server.on("/v1/search", LoopbackHttp::json(
                                R"({"results":[{"name":"N","latitude":0.30000000000000004,"longitude":-0.0000001}]})"));
    refresh();
    ASSERT_EQ(server.targets().size(), 2u);
    EXPECT_EQ(server.targets()[1], "/v1/forecast?latitude=0.30000000000000004&longitude=-0.0000001"
                                   "&current=temperature_2m,precipitation,weather_code,wind_speed_10m");
}

// Unlike a failed lookup, which keeps the earlier weather, switching off removes it: the fixture's
// previous result must be replaced by null.
TEST_F(Weather, SwitchedOffSendsNothingAndClears) {
    state.weatherEnabled.set(false);
    state.weatherCity.set(QStringLiteral("Wuppertal"));
    refresh();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(state.weatherInfo.get(), nullptr);
}

TEST_F(Weather, TypedTextChoosesTheService) {
    struct Case {
        const char *typed;
        std::string firstTarget;
    };
    // After trimming, four or five ASCII digits go to the postcode search, so " 4210 " counts as a
    // postcode. Three or six digits, digits followed by text, and five Arabic-Indic digits go to
    // the name search. The name rows also pin the escaping: a space becomes %20, ü becomes its two
    // UTF-8 bytes %C3%BC, & = ? # / are escaped, and . ' ( ) ! * stay as typed.
    const Case cases[] = {
        {"42103", "/search?postalcode=42103&country=de&format=jsonv2&limit=1&accept-language=de"},
        {" 4210 ", "/search?postalcode=4210&country=de&format=jsonv2&limit=1&accept-language=de"},
        {"421", "/v1/search?name=421&count=1&language=de"},
        {"421034", "/v1/search?name=421034&count=1&language=de"},
        {"42103 Wuppertal", "/v1/search?name=42103%20Wuppertal&count=1&language=de"},
        {"Düsseldorf", "/v1/search?name=D%C3%BCsseldorf&count=1&language=de"},
        {"A&B=C?#/", "/v1/search?name=A%26B%3DC%3F%23%2F&count=1&language=de"},
        {"St. Peter's (Nord)!*", "/v1/search?name=St.%20Peter's%20(Nord)!*&count=1&language=de"},
        {"\u0664\u0662\u0661\u0660\u0663", "/v1/search?name=%D9%A4%D9%A2%D9%A1%D9%A0%D9%A3&count=1&language=de"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh server for each case keeps the targets of earlier cases out of the comparison.
        // It has no geocoding reply, so the lookup ends after its first request and the expected
        // list has one entry.
        test::LoopbackHttp services;
        endpoints = test::endpointsAt(services.url());
        state.weatherCity.set(QString::fromUtf8(c.typed));
        refresh();
        EXPECT_EQ(services.targets(), Targets{c.firstTarget});
    }
}

TEST_F(Weather, PostcodeLabelIsTheNameElsePlz) {
    struct Case {
        std::string reply;
        QString place;
    };
    // A missing name and a null name are treated alike: the label becomes "PLZ " followed by the
    // typed postcode. This service sends its coordinates as strings, which must come out as
    // numbers.
    const Case cases[] = {
        {R"([{"lat":"51.2","lon":"7.0","name":"Wuppertal"}])", QStringLiteral("Wuppertal")},
        {R"([{"lat":"51.2","lon":"7.0"}])", QStringLiteral("PLZ 42103")},
        {R"([{"lat":"51.2","lon":"7.0","name":null}])", QStringLiteral("PLZ 42103")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        test::LoopbackHttp services;
        services.on("/search", LoopbackHttp::json(c.reply));
        const auto place = QCoro::waitFor(geocodePlace(test::endpointsAt(services.url()), QStringLiteral("42103")));
        ASSERT_TRUE(place);
        EXPECT_EQ(place->label, c.place);
        EXPECT_DOUBLE_EQ(place->position.latitude, 51.2);
        EXPECT_DOUBLE_EQ(place->position.longitude, 7.0);
    }
}

TEST_F(Weather, PlaceNameWithoutNameKeepsTheTypedText) {
    // With a name search the fallback label is the typed text itself, without the "PLZ " that a
    // postcode gets.
    server.on("/v1/search", LoopbackHttp::json(R"({"results":[{"latitude":51.2,"longitude":7.0}]})"));
    const auto place = QCoro::waitFor(geocodePlace(endpoints, QStringLiteral("42103 Wuppertal")));
    ASSERT_TRUE(place);
    EXPECT_EQ(place->label, QStringLiteral("42103 Wuppertal"));
}

TEST_F(Weather, UnknownTypedPlaceKeepsTheWeatherAndLocatesNothingElse) {
    struct Case {
        const char *typed;
        std::string path;
        LoopbackHttp::Handler reply;
    };
    // Each reply spoils one thing. The name search must give coordinates as JSON numbers and the
    // postcode search as strings, so each is also sent the other's form. A name may be absent, but
    // a name of 5 rejects the reply. "nan" is listed because many number parsers accept it,
    // although it is no position.
    const Case cases[] = {
        {"Atlantis", "/v1/search", LoopbackHttp::json(R"({"generationtime_ms":0.5})")},
        {"Atlantis", "/v1/search", LoopbackHttp::json(R"({"results":[]})")},
        {"Atlantis", "/v1/search", LoopbackHttp::json(R"({"results":[{"name":"A","latitude":"51.2","longitude":7}]})")},
        {"Atlantis", "/v1/search", LoopbackHttp::json(R"({"results":[{"name":5,"latitude":51.2,"longitude":7}]})")},
        {"Atlantis", "/v1/search", LoopbackHttp::html("<html>Bad Gateway</html>", 502)},
        {"99999", "/search", LoopbackHttp::json("[]")},
        {"99999", "/search", LoopbackHttp::json(R"({"lat":"51.2","lon":"7.0"})")},
        {"99999", "/search", LoopbackHttp::json(R"([{"lat":"abc","lon":"7.0"}])")},
        {"99999", "/search", LoopbackHttp::json(R"([{"lat":51.2,"lon":"7.0"}])")},
        {"99999", "/search", LoopbackHttp::json(R"([{"lon":"7.0"}])")},
        {"99999", "/search", LoopbackHttp::json(R"([{"lat":"nan","lon":"7.0"}])")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " " << c.path);
        test::LoopbackHttp services;
        services.on(c.path, c.reply);
        services.on("/v1/forecast", LoopbackHttp::json(goodForecast));
        // Forecast and IP location would both answer here, so a lookup that wrongly fell back to
        // another position would succeed and show up as a further request or as changed weather.
        services.on("/json/", LoopbackHttp::json(R"({"latitude":51.2,"longitude":7.0,"city":"Wuppertal"})"));
        endpoints = test::endpointsAt(services.url());
        state.weatherCity.set(QString::fromUtf8(c.typed));
        refresh();
        EXPECT_EQ(services.requests().size(), 1u);
        EXPECT_TRUE(unchanged());
    }
}

TEST_F(Weather, MissingPrecipitationOrCodeCountsAsZero) {
    state.weatherCity.set(QStringLiteral("Wuppertal"));
    server.on("/v1/search", LoopbackHttp::json(R"({"results":[{"name":"Wuppertal","latitude":51.2,"longitude":7.0}]})"));
    // The first reply has both fields as null, the second leaves them out; both must read as 0
    // without rejecting the reply. Temperature and wind are present because a forecast without
    // them is refused.
    for (const char *current : {R"({"temperature_2m":3,"wind_speed_10m":14,"precipitation":null,"weather_code":null})",
                                R"({"temperature_2m":3,"wind_speed_10m":14})"}) {
        SCOPED_TRACE(current);
        // Replaces the forecast reply that the fixture's constructor registered for this path.
        server.on("/v1/forecast", LoopbackHttp::json(std::string(R"({"current":)") + current + "}"));
        refresh();
        const auto info = state.weatherInfo.get();
        ASSERT_TRUE(info);
        EXPECT_EQ(info->precipMm, 0.0);
        EXPECT_EQ(info->code, 0);
        EXPECT_EQ(info->tempC, 3.0);
    }
}

TEST_F(Weather, BrokenForecastKeepsThePreviousWeather) {
    state.weatherCity.set(QStringLiteral("Wuppertal"));
    server.on("/v1/search", LoopbackHttp::json(R"({"results":[{"name":"Wuppertal","latitude":51.2,"longitude":7.0}]})"));
    // Valid fields without their braces, so the replies below can wrap them in different ways and
    // fail only because of what is added or cut off.
    const std::string good = R"("temperature_2m":3.4,"wind_speed_10m":14.8)";
    // Temperature and wind must be there as numbers. Precipitation and code may be missing, but a
    // string in their place rejects the whole reply instead of counting as 0. The code 1e12 is a
    // number, yet far beyond a 32-bit integer. The later replies have valid values in the wrong
    // place, or are no complete JSON at all.
    const LoopbackHttp::Handler replies[] = {
        LoopbackHttp::json(R"({"current":{"wind_speed_10m":14.8}})"),
        LoopbackHttp::json(R"({"current":{"temperature_2m":3.4}})"),
        LoopbackHttp::json(R"({"current":{"temperature_2m":null,"wind_speed_10m":14.8}})"),
        LoopbackHttp::json(R"({"current":{"temperature_2m":"3.4","wind_speed_10m":14.8}})"),
        LoopbackHttp::json(R"({"current":{)" + good + R"(,"precipitation":"0.2"}})"),
        LoopbackHttp::json(R"({"current":{)" + good + R"(,"weather_code":"61"}})"),
        LoopbackHttp::json(R"({"current":{)" + good + R"(,"weather_code":1e12}})"),
        LoopbackHttp::json(R"({"current":[3.4,14.8]})"),
        LoopbackHttp::json(R"({"current_weather":{)" + good + "}}"),
        LoopbackHttp::json(R"([{"current":{)" + good + "}}]"),
        LoopbackHttp::json(R"({"current":{)" + good), // cut short
        LoopbackHttp::json(""),
        LoopbackHttp::html("<html><body>429 Too Many Requests</body></html>", 429),
    };
    for (std::size_t i = 0; i < std::size(replies); ++i) {
        SCOPED_TRACE(i);
        server.on("/v1/forecast", replies[i]);
        refresh();
        EXPECT_TRUE(unchanged());
    }
}

TEST_F(Weather, ServerDownChangesNothing) {
    endpoints = test::endpointsAt(test::refusedUrl());
    // Covers the name search, the postcode search and the case where no place was typed.
    for (const QString &typed : {QStringLiteral("Wuppertal"), QStringLiteral("42103"), QString()}) {
        SCOPED_TRACE(typed.toStdString());
        state.weatherCity.set(typed);
        refresh();
        EXPECT_TRUE(unchanged());
        EXPECT_FALSE(state.weatherUnavailable()); // the earlier weather is still there to show
    }
}

// The card's states around a lookup with nothing shown yet.
class WeatherWatchTest : public test::WeatherWatchFixture {};

TEST_F(WeatherWatchTest, FailedLookupIsUnavailableUntilARetryFindsTheWeather) {
    WeatherWatch watch(state, endpoints);
    // One failure is an HTTP error, the other well-formed JSON that lacks the required values;
    // both must end in the same state.
    const LoopbackHttp::Handler failures[] = {LoopbackHttp::html("<html>Bad Gateway</html>", 502),
                                              LoopbackHttp::json(R"({"current":{}})")};
    for (const auto &failure : failures) {
        server.on("/v1/forecast", failure);
        // Without this reset, the flag left by the first failure would end the second wait at once
        // and the second reply would go untested.
        state.weatherUnavailable.set(false);
        watch.refresh();
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.weatherUnavailable(); }));
        EXPECT_EQ(state.weatherInfo(), nullptr);
    }
    // Taken before the retry, so the last check can show that it asked for exactly one more
    // forecast.
    const std::size_t asked = forecastsAsked();
    server.on("/v1/forecast", LoopbackHttp::json(goodForecast));
    watch.retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.weatherInfo() != nullptr; }));
    EXPECT_FALSE(state.weatherUnavailable());
    EXPECT_EQ(forecastsAsked(), asked + 1);
}

// Counterpart to ServerDownChangesNothing: with no earlier weather to fall back on, the failure
// has to show as unavailable.
TEST_F(WeatherWatchTest, ServerDownWithNothingShownIsUnavailable) {
    endpoints = test::endpointsAt(test::refusedUrl());
    WeatherWatch watch(state, endpoints);
    watch.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.weatherUnavailable(); }));
    EXPECT_EQ(state.weatherInfo(), nullptr);
}

TEST_F(WeatherWatchTest, LoadingLastsOnlyThePatienceAndOneLookupAtATime) {
    // Opens on every way out of the test, so the server thread never waits for ever.
    struct Gate {
        std::promise<void> promise;
        std::shared_future<void> opened = promise.get_future().share();
        bool open = false;
        // Called by the test and again by the destructor. A second set_value() would throw, so the
        // flag lets only the first call through.
        void release() {
            if (!std::exchange(open, true))
                promise.set_value();
        }
        ~Gate() { release(); }
    } gate;
    // The handler runs on the server's thread and gets its own copy of the future, so it does not
    // depend on gate, which ends with the test body while the fixture's server lives on.
    const std::shared_future<void> released = gate.opened;
    server.on("/v1/forecast", [released](const httplib::Request &request, httplib::Response &response) {
        released.wait();
        LoopbackHttp::json(goodForecast)(request, response);
    });
    // The patience is 50 ms while the forecast is held back until the gate opens, so the card must
    // turn unavailable with the lookup still running.
    WeatherWatch watch(state, endpoints, std::chrono::milliseconds(50));
    watch.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.weatherUnavailable(); }));
    // Patience can run out while geocoding is still going on. Waiting for the forecast request
    // makes sure the lookup is held at the gate when retry() is called.
    EXPECT_TRUE(QTest::qWaitFor([&] { return forecastsAsked() == 1; }));
    watch.retry(); // the lookup is still under way: no second one
    gate.release();
    // The late answer still counts: it fills in the weather and takes the unavailable flag back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.weatherInfo() != nullptr; }));
    EXPECT_FALSE(state.weatherUnavailable());
    EXPECT_EQ(forecastsAsked(), 1u);
}

TEST_F(WeatherWatchTest, SwitchedOffIsNeverUnavailable) {
    state.weatherEnabled.set(false);
    // Starts from true, so the check below shows that refresh() clears the flag and not merely
    // that nothing set it. It is read without waiting, so the flag must be cleared before
    // refresh() returns.
    state.weatherUnavailable.set(true);
    WeatherWatch watch(state, endpoints);
    watch.refresh();
    EXPECT_FALSE(state.weatherUnavailable());
    watch.retry();
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
} // namespace tw
