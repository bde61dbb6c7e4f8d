/*
 * Tests the import of Polar exercises: isoMinutes for the durations, and fetchPolarExercises,
 * which turns the server's list into the activities held in the state. PolarDevice is a device
 * with a token and a connected account, pointed at a loopback server. A readable list replaces the
 * earlier activities even when it is empty, whereas a failed or malformed reply keeps them.
 */
#include "account_fixture.h"
#include "online/polar_sync.h"
#include "support/loopback_http.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

using test::Device;
using test::LoopbackHttp;

TEST(PolarSync, IsoMinutes) {
    // Seconds are rounded to the nearest minute with the half going up: PT45M30S gives 46, PT30S
    // gives 1, PT1H5M29.9S stays at 65. Text without any number gives 0.
    const struct {
        const char *text;
        int minutes;
    } cases[] = {{"PT1H30M", 90}, {"PT45M30S", 46}, {"PT29S", 0}, {"PT30S", 1}, {"PT1H5M29.9S", 65},
                 {"", 0},         {"PT2H", 120},    {"PT.S", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(isoMinutes(QString::fromUtf8(c.text)), c.minutes) << c.text;
}

struct PolarDevice : Device {
    explicit PolarDevice(const QString &url) : Device(url) {
        state.authToken.set(u"t"_s);
        state.polarConnected.set(true);
    }
    QList<ImportedActivity> activities() const { return *state.polarActivities.get(); }
};

TEST(PolarSync, SportsDistancesAndTheCapOf100) {
    Json list = Json::array();
    for (const char *sport : {"ROAD_BIKING", "MOUNTAIN_BIKING", "OPEN_WATER_SWIMMING", "STRENGTH_TRAINING"})
        list.push_back(Json{{"startDate", "2026-12-10T08:00:00"}, {"durationIso", "PT1H"}, {"sport", sport},
                            {"distanceM", 10500}});
    list.push_back(Json{{"startDate", "2026-12-10T08:00:00Z"}, {"durationIso", "PT1H"}}); // no sport
    // This element and the next two are skipped alone: an unreadable date, a duration that rounds
    // to 0 minutes, and something that is no object.
    list.push_back(Json{{"startDate", "kein Datum"}, {"durationIso", "PT1H"}});
    list.push_back(Json{{"startDate", "2026-12-10T08:00:00"}, {"durationIso", "PT29S"}});
    list.push_back(7);
    for (int i = 0; i < 150; ++i)
        list.push_back(Json{{"startDate", "2026-12-01T08:00:00"}, {"durationIso", "PT30M"}});
    LoopbackHttp server;
    server.on("/api/polar/exercises", LoopbackHttp::json(dumpCompact(Json{{"exercises", list}})));
    PolarDevice device(server.url());
    device.await(fetchPolarExercises(device.state));
    const auto activities = device.activities();
    // The cap counts elements before unreadable ones are dropped. The 8 elements at the front
    // leave room for 92 of the 150 that follow, and 5 of those 8 are readable, which makes 97.
    ASSERT_EQ(activities.size(), 5 + 92) << "of the first 100 elements, the readable ones";
    QStringList sports;
    for (int i = 0; i < 5; ++i)
        sports << activities[i].sport;
    // STRENGTH_TRAINING and a missing sport both come out as laufen.
    EXPECT_EQ(sports, (QStringList{u"rad"_s, u"rad"_s, u"schwimmen"_s, u"laufen"_s, u"laufen"_s}));
    EXPECT_DOUBLE_EQ(activities[0].km, 10.5);
    EXPECT_EQ(activities[0].avgHr, 0);
    EXPECT_EQ(activities[0].hrSeries, QList<int>{});
    EXPECT_EQ(server.requests().at(0).header("Authorization"), "Bearer t");
}

TEST(PolarSync, FailuresKeepWhatWasThereAndAnEmptyListEmptiesIt) {
    const QList<ImportedActivity> before{{u"Polar-Konto"_s, u"laufen"_s, QDateTime::currentDateTime(), 30, 0, 0, 5, {}}};
    const struct {
        const char *what;
        LoopbackHttp::Handler reply;
        // The number of activities afterwards: 1 when the earlier one is kept, 0 when it is
        // replaced by the empty list.
        qsizetype left;
    } cases[] = {
        {"500", LoopbackHttp::json(R"({"exercises":[]})", 500), 1},
        {"no array", LoopbackHttp::json(R"({"exercises":{}})"), 1},
        {"a number as start", LoopbackHttp::json(R"({"exercises":[{"startDate":5,"durationIso":"PT1H"}]})"), 1},
        {"not JSON", LoopbackHttp::html("<html>"), 1},
        {"empty list", LoopbackHttp::json(R"({"exercises":[]})"), 0},
    };
    for (const auto &c : cases) {
        LoopbackHttp server;
        server.on("/api/polar/exercises", c.reply);
        PolarDevice device(server.url());
        device.state.polarActivities.set(makeShared<QList<ImportedActivity>>(before));
        device.await(fetchPolarExercises(device.state));
        EXPECT_EQ(device.activities().size(), c.left) << c.what;
    }
}

TEST(PolarSync, NothingIsRequestedWithoutAConnection) {
    LoopbackHttp server;
    PolarDevice device(server.url());
    // The token stays set, so the missing connection alone must prevent the request.
    device.state.polarConnected.set(false);
    device.await(fetchPolarExercises(device.state));
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
} // namespace tw
