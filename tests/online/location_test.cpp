/*
 * Tests how a position is found and named: reading the text of a location query, writing
 * coordinates for a request, looking the position up by IP, and turning it into a place name.
 * Loopback servers stand in for the web services, and the requested targets are checked beside the
 * results, so a missing or needless request shows up. A failed lookup gives an absent value, and a
 * whole refresh without a position leaves the state unchanged.
 */
#include "online/location.h"
#include "online/service_request.h"
#include "weather_fixture.h"

namespace tw {
namespace {

using test::LoopbackHttp;
using Targets = std::vector<std::string>;

TEST(LocationOutput, TwoNumbersWithinTheGlobe) {
    struct Case {
        const char *output;
        std::optional<std::pair<double, double>> position;
    };
    // The limits -90 and -180 are themselves allowed, and a line end after the numbers does no
    // harm. A third field, a decimal comma, nan and inf are refused, as is a value beyond the
    // globe such as latitude 95.
    const Case cases[] = {
        {"51.2;7.0", std::pair(51.2, 7.0)},
        {"51.2;7\r\n", std::pair(51.2, 7.0)},
        {"-90;-180", std::pair(-90.0, -180.0)},
        {"", std::nullopt},
        {"51.2", std::nullopt},
        {"51.2;7.0;3", std::nullopt},
        {"95;7", std::nullopt},
        {"51.2;180.5", std::nullopt},
        {"a;b", std::nullopt},
        {"51,2;7,0", std::nullopt},
        {"nan;7", std::nullopt},
        {"inf;7", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.output);
        const auto position = parseLocationOutput(QString::fromUtf8(c.output));
        ASSERT_EQ(position.has_value(), c.position.has_value());
        if (position) {
            EXPECT_EQ(position->latitude, c.position->first);
            EXPECT_EQ(position->longitude, c.position->second);
        }
    }
}

TEST(CoordinateText, ShortestRoundTripWithAFraction) {
    // The text is the shortest that reads back as the same double: 51.256270000000001 shrinks to
    // 51.25627, but 0.30000000000000004 needs every digit, as 0.3 is another double. Whole numbers
    // get a fraction, and 1e-7 is written without an exponent.
    const std::pair<double, const char *> cases[] = {
        {51.2, "51.2"},   {7.0, "7.0"},       {-0.0001, "-0.0001"},          {0.30000000000000004, "0.30000000000000004"},
        {1e-7, "0.0000001"}, {180, "180.0"}, {51.256270000000001, "51.25627"}, {-33.868820, "-33.86882"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(coordinateText(value), QString::fromLatin1(text));
}

#ifndef Q_OS_WIN
// Without PowerShell the Windows location service gives nothing, so the IP lookup decides.
class AutomaticLocation : public test::WeatherFixture {};

TEST_F(AutomaticLocation, IpPlaceThenForecast) {
    struct Case {
        std::string reply;
        QString place;
    };
    // A missing or null city only costs the name; the position is still used and the place gets a
    // general label.
    const Case cases[] = {
        {R"({"ip":"192.0.2.1","city":"Wuppertal","latitude":51.2,"longitude":7.0})", QStringLiteral("Wuppertal")},
        {R"({"latitude":51.2,"longitude":7.0})", QStringLiteral("Dein Standort")},
        {R"({"latitude":51.2,"longitude":7.0,"city":null})", QStringLiteral("Dein Standort")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        LoopbackHttp services;
        services.on("/json/", LoopbackHttp::json(c.reply));
        services.on("/v1/forecast", LoopbackHttp::json(test::goodForecast));
        endpoints = test::endpointsAt(services.url());
        refresh();
        // The order is part of the check: the forecast can only be requested once the first reply
        // has given the position.
        EXPECT_EQ(services.targets(), (Targets{"/json/", test::forecastTarget}));
        ASSERT_TRUE(state.weatherInfo.get());
        EXPECT_EQ(state.weatherInfo.get()->place, c.place);
    }
}

TEST_F(AutomaticLocation, NoIpPositionChangesNothing) {
    // In turn: no longitude, coordinates sent as text, a city of the wrong type beside a good
    // position, an error object, and no JSON at all.
    for (const char *reply : {R"({"latitude":51.2,"city":"Wuppertal"})", R"({"latitude":"51.2","longitude":"7.0"})",
                              R"({"latitude":51.2,"longitude":7.0,"city":42})", R"({"error":true,"reason":"RateLimited"})",
                              "<html>Too many requests</html>"}) {
        SCOPED_TRACE(reply);
        LoopbackHttp services;
        services.on("/json/", LoopbackHttp::json(reply));
        // The forecast would succeed if asked, so its absence from the targets shows that the
        // refresh stopped after the IP lookup.
        services.on("/v1/forecast", LoopbackHttp::json(test::goodForecast));
        endpoints = test::endpointsAt(services.url());
        refresh();
        EXPECT_EQ(services.targets(), Targets{"/json/"});
        EXPECT_TRUE(unchanged());
    }
}
#endif

TEST(ReverseLabel, CityThenTownThenVillageThenName) {
    struct Case {
        std::string reply;
        std::optional<QString> label;
    };
    // A missing or null name passes the choice on to the next one. A city of the wrong type
    // instead spoils the whole reply, even though a usable name stands beside it.
    const Case cases[] = {
        {R"({"name":"Elberfeld","address":{"village":"V","town":"T","city":"Wuppertal"}})", QStringLiteral("Wuppertal")},
        {R"({"name":"Elberfeld","address":{"village":"V","town":"Mettmann"}})", QStringLiteral("Mettmann")},
        {R"({"name":"Elberfeld","address":{"village":"Dorf","city":null}})", QStringLiteral("Dorf")},
        {R"({"name":"Elberfeld","address":{"state":"NRW"}})", QStringLiteral("Elberfeld")},
        {R"({"name":"Elberfeld"})", QStringLiteral("Elberfeld")},
        {R"({"address":{"state":"NRW"}})", std::nullopt},
        {R"({"name":"Elberfeld","address":{"city":7}})", std::nullopt},
        {R"({"error":"Unable to geocode"})", std::nullopt},
        {"<html>503</html>", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        LoopbackHttp services;
        services.on("/reverse", LoopbackHttp::json(c.reply));
        const auto label = QCoro::waitFor(reverseLabel(test::endpointsAt(services.url()), GeoPosition{51.2, 7.0}));
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(services.targets(), Targets{"/reverse?lat=51.2&lon=7.0&format=jsonv2&zoom=10&accept-language=de"});
    }
}

TEST(LocateByIp, ServerDownIsAbsent) {
    EXPECT_FALSE(QCoro::waitFor(locateByIp(test::endpointsAt(test::refusedUrl()))));
}

} // namespace
} // namespace tw
