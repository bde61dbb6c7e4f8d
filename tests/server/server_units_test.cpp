/*
 * Checks server helpers by calling them directly with literal input: the per-key rate limiter,
 * configuration loading, request body parsing and the conversion of Polar exercise lists. No HTTP
 * server is started. The limiter runs on a clock that the test moves by hand, and the
 * configuration comes from files in a temporary folder plus a scoped environment variable. Body
 * and exercise tests parse JSON literals and often compare the dumped text, so member order counts
 * as well as values.
 */
#include "auth/rate_limiter.h"
#include "config/server_config.h"
#include "http/request_bodies.h"
#include "providers/polar_exercises.h"
#include "support/temp_env.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tws {
namespace {

TEST(RateLimiter, CountsInASlidingWindowPerKey) {
    using namespace std::chrono_literals;
    const auto start = RateLimiter::Clock::time_point{} + 1h;
    auto now = start;
    // The limiter reads now through a reference, so assigning to it moves time without sleeping.
    // The limit here is 3 events in 60 seconds.
    RateLimiter limiter(3, 60s, [&] { return now; });
    for (const auto second : {0s, 1s, 2s}) {
        now = start + second;
        EXPECT_EQ(limiter.admit("a"), 0);
    }
    // The events of "a" lie at seconds 0, 1 and 2. The oldest leaves at second 60, so at second 10
    // the answer is 60 - 10 = 50 seconds; 0 means admitted.
    now = start + 10s;
    EXPECT_EQ(limiter.admit("a"), 50) << "until the first leaves the window";
    EXPECT_EQ(limiter.wait("a"), 50);
    EXPECT_EQ(limiter.admit("b"), 0) << "keys count apart";
    // An event exactly 60 seconds old no longer counts. Only seconds 1 and 2 remain, which also
    // shows that the refused call at second 10 was not recorded; otherwise the window would still
    // be full.
    now = start + 60s;
    EXPECT_EQ(limiter.admit("a"), 0) << "the first left the window";
    EXPECT_EQ(limiter.admit("a"), 1) << "the second leaves a second later";
    // record() adds an event without asking for admission. With the one admitted at second 10, "b"
    // now has three, and the oldest leaves at second 70, 10 seconds from now.
    limiter.record("b");
    limiter.record("b");
    EXPECT_EQ(limiter.wait("b"), 10) << "recorded events count; the one of second 10 leaves first";
}

TEST(ServerConfig, FileThenEnvironmentWithEveryKeyOverridable) {
    // Dots become underscores, and a capital inside a key starts a new word, so clientId ends in
    // CLIENT_ID.
    EXPECT_EQ(environmentName(QStringLiteral("polar.clientId")), QStringLiteral("TIDEWREN_SERVER_POLAR_CLIENT_ID"));
    EXPECT_EQ(environmentName(QStringLiteral("listen")), QStringLiteral("TIDEWREN_SERVER_LISTEN"));
    EXPECT_EQ(environmentName(QStringLiteral("database")), QStringLiteral("TIDEWREN_SERVER_DATABASE"));

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("server.ini"));
    const QString json = dir.filePath(QStringLiteral("server.json"));
    tw::test::writeAll(ini, "listen = 0.0.0.0:9000\ndatabase = /srv/a.db\n[telemetry]\ncapBytes = 5000\n"
                            "[polar]\nclientId = p1\n");
    // JSON may nest a section or spell the dotted key out; both forms are read here, polar as an
    // object and strava.clientId as one key.
    tw::test::writeAll(json, R"({"listen":"[::1]:9001","polar":{"clientSecret":"s"},"strava.clientId":"s1"})");
    for (const QString &file : {ini, json}) {
        ServerConfig config;
        // loadConfig returns something that tests true on failure, hence ASSERT_FALSE for success.
        ASSERT_FALSE(loadConfig(config, file)) << file.toStdString();
        // 8080 is the default port, so any other value shows that the file's listen entry was
        // applied.
        EXPECT_NE(config.port, 8080) << file.toStdString();
    }
    ServerConfig fromIni;
    tw::test::ScopedEnv env;
    env.set("TIDEWREN_SERVER_DATABASE", QStringLiteral("postgresql://u@db/tw"));
    ASSERT_FALSE(loadConfig(fromIni, ini));
    EXPECT_EQ(fromIni.host, QStringLiteral("0.0.0.0"));
    EXPECT_EQ(fromIni.port, 9000);
    EXPECT_EQ(fromIni.database, QStringLiteral("postgresql://u@db/tw")) << "the environment wins over the file";
    EXPECT_EQ(fromIni.telemetryCapBytes, 5000);
    EXPECT_EQ(fromIni.polar.clientId, QStringLiteral("p1"));
    EXPECT_EQ(fromIni.publicBase(), QStringLiteral("http://0.0.0.0:9000"));

    ServerConfig fromJson;
    ASSERT_FALSE(loadConfig(fromJson, json));
    // The brackets only separate the IPv6 address from the port and are not kept in the host.
    EXPECT_EQ(fromJson.host, QStringLiteral("::1"));
    EXPECT_EQ(fromJson.polar.clientSecret, QStringLiteral("s"));
    EXPECT_EQ(fromJson.strava.clientId, QStringLiteral("s1"));

    ServerConfig defaults;
    EXPECT_EQ(defaults.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(defaults.port, 8080);
    EXPECT_EQ(defaults.database, QStringLiteral("tidewren-server.db"));
    EXPECT_TRUE(loadConfig(defaults, dir.filePath(QStringLiteral("missing.ini"))));
    // A known key with an unacceptable value is an error, and so is an unknown key.
    EXPECT_TRUE(setConfigValue(defaults, QStringLiteral("threads"), QStringLiteral("0")));
    EXPECT_TRUE(setConfigValue(defaults, QStringLiteral("nosuchkey"), QStringLiteral("1")));
}

TEST(RequestBodies, SyncBlobKeepsKnownMembersWithTheirTypes) {
    // The unknown member x is dropped, while a null userName and an empty list are kept as they
    // are.
    const auto blob = syncBlob(Json::parse(R"({"x":1,"userFtp":250,"userName":null,"trainingDays":[]})"));
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->dump(), R"({"userName":null,"trainingDays":[],"userFtp":250})") << "in the app's member order";
    // userFtp must be a whole number; one member of the wrong type rejects the entire blob.
    EXPECT_FALSE(syncBlob(Json::parse(R"({"userFtp":250.5})")));
    EXPECT_FALSE(syncBlob(Json::parse(R"({"supplementStock":[null]})")));
    EXPECT_TRUE(syncBlob(Json::parse(R"({"userLongestRun":21})"))) << "any number";
}

TEST(RequestBodies, CredentialsNeedStringMembers) {
    const auto login = loginCredentials(Json::parse(R"({"email":"  Ann@Test.DE ","password":" p "})"));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->email, "ann@test.de");
    EXPECT_EQ(login->password, " p ") << "as typed";
    EXPECT_FALSE(loginCredentials(Json::parse(R"({"email":"a@b.de"})")));
    // Email and password would do here, but the numeric name alone makes the registration fail.
    EXPECT_FALSE(registration(Json::parse(R"({"email":"a@b.de","password":"x","name":1})")));
    EXPECT_TRUE(plausibleEmail("a@b.de"));
    for (const char *bad : {"ab.de", "@b.de", "a@", "a@b@c.de", "a b@c.de"})
        EXPECT_FALSE(plausibleEmail(bad)) << bad;
}

TEST(PolarExercises, AccessLinkFieldsInTheAppsShape) {
    const Json list = Json::parse(R"([
        {"start_time":"2026-12-01T18:00:00","start_time_utc_offset":-90,"duration":"PT45M","sport":"RUNNING"},
        {"start_time":"2026-12-02T08:00:00","duration":"PT1H","sport":"SWIMMING","detailed_sport_info":"OPEN_WATER_SWIMMING"},
        7,
        {"start_time":"2026-11-30T08:00:00Z","distance":"weit","heart_rate":{"average":"hoch"}}])");
    // The entry 7 is not an object and is dropped, leaving three of four. The result runs from the
    // newest start to the oldest, whatever the input order.
    const Json out = appExercises(list);
    ASSERT_EQ(out.size(), 3u);
    // detailed_sport_info takes precedence over sport, and a start without an offset gets no
    // suffix.
    EXPECT_EQ(out[0].dump(), R"({"startDate":"2026-12-02T08:00:00","durationIso":"PT1H","sport":"OPEN_WATER_SWIMMING"})");
    // The offset is in minutes: -90 becomes -01:30.
    EXPECT_EQ(out[1].dump(), R"({"startDate":"2026-12-01T18:00:00-01:30","durationIso":"PT45M","sport":"RUNNING"})");
    EXPECT_EQ(out[2].dump(), R"({"startDate":"2026-11-30T08:00:00Z"})") << "members of the wrong type left out";
}

} // namespace
} // namespace tws
