/*
 * Checks what the app pushes to the server and reads back: the profile under /api/sync, the
 * version file, and telemetry. Profiles are judged through the API alone, by reading back what a
 * push left. Telemetry is posted without a token, so those tests read its table directly and pick
 * out their own records by a marker, because a shared database may hold others. The settings for
 * files, cap and clock are given when the server is made.
 */
#include "server_fixture.h"

#include <QFile>
#include <QSqlQuery>

namespace tws::test {
namespace {

class Sync : public ServerTest {};

TEST_P(Sync, EmptyBeforeTheFirstPushThenTheKnownMembersInOrder) {
    ServerProcess &s = server();
    const std::string token = s.registerAccount(uniqueEmail());
    const auto before = s.get("/api/sync", token);
    ASSERT_EQ(status(before), 200);
    EXPECT_EQ(before->body, "{}");

    const std::string pushed =
        R"({"userName":"Ann","userSport":"Laufen","userGoal":"10 km","userScore":82,"userLongestRun":12.5,)"
        R"("userGender":null,"trainingDays":[2,4,6],"extraSports":["Rad"],"supplementStock":["Gels"],)"
        R"("deviceBrand":"Garmin","onboardingDone":true,"userWeightKg":61,"userHrMax":null,"userGoalTime":"45:00",)"
        R"("userFtp":null,"duathlonSecond":"Rad","later":"dropped","nested":{"a":1}})";
    ASSERT_EQ(status(s.post("/api/sync", pushed, token)), 200);
    const Json sync = body(s.get("/api/sync", token))["sync"];
    Json expected = Json::parse(pushed);
    // The two members the server does not know; all others must come back.
    expected.erase("later");
    expected.erase("nested");
    // Compared as text, so the null members have to return as null and not be left out.
    EXPECT_EQ(sync.dump(), expected.dump()) << "members and their order as pushed, unknown ones dropped";
}

TEST_P(Sync, AWrongTypeOrABadBodyChangesNothing) {
    ServerProcess &s = server();
    const std::string token = s.registerAccount(uniqueEmail());
    // A stored profile first, so that a refused push has something it could damage.
    ASSERT_EQ(status(s.post("/api/sync", R"({"userName":"Ann","trainingDays":[1]})", token)), 200);
    // Null is taken for some members, such as userGender above, and refused for others, such as
    // onboardingDone. The last body is 65551 bytes long and fails by its size, not its content.
    const struct {
        std::string body;
        int status;
    } cases[] = {
        {R"({"userScore":"82"})", 400},
        {R"({"userScore":82.5})", 400},
        {R"({"trainingDays":[1,"2"]})", 400},
        {R"({"extraSports":"Rad"})", 400},
        {R"({"onboardingDone":null})", 400},
        {R"({"duathlonSecond":null})", 400},
        {R"({"userName":"Bo","userLongestRun":"weit"})", 400}, // the good member is not kept either
        {R"([{"userName":"Bo"}])", 400},
        {"kein json", 400},
        {"{\"userName\":\"\xff\"}", 400}, // not UTF-8
        {R"({"userName":")" + std::string(64 * 1024, 'x') + R"("})", 413},
    };
    for (const auto &c : cases)
        EXPECT_EQ(status(s.post("/api/sync", c.body, token)), c.status) << c.body.substr(0, 60);
    EXPECT_EQ(body(s.get("/api/sync", token))["sync"], Json::parse(R"({"userName":"Ann","trainingDays":[1]})"));
}

TEST_P(Sync, EachAccountSeesOnlyItsOwnProfile) {
    ServerProcess &s = server();
    const std::string ann = s.registerAccount(uniqueEmail());
    const std::string bo = s.registerAccount(uniqueEmail("bo"), "geheim123", "Bo");
    ASSERT_EQ(status(s.post("/api/sync", R"({"userName":"Ann"})", ann)), 200);
    ASSERT_EQ(status(s.post("/api/sync", R"({"userName":"Bo"})", bo)), 200);
    // Ann pushes again after Bo, so a write that reached the wrong row would show in his profile.
    ASSERT_EQ(status(s.post("/api/sync", R"({"userName":"Ann 2"})", ann)), 200);
    EXPECT_EQ(body(s.get("/api/sync", ann))["sync"]["userName"], "Ann 2");
    EXPECT_EQ(body(s.get("/api/sync", bo))["sync"]["userName"], "Bo");
}

TEST_P(Sync, VersionAndLearningFilesServedAsTheyAre) {
    const QString version = dir().filePath(QStringLiteral("version.json"));
    // The spaces after the colons would be lost if the server parsed the file and wrote it anew.
    const QByteArray text = R"({"build": 7, "version": "0.9.5", "notes": "Neu: Ausrüstung", "windowsUrl": null})";
    QFile file(version);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Flushes the text to disk before the server is asked for it.
    file.close();
    ServerProcess &s = server({{QStringLiteral("TIDEWREN_SERVER_FILES_VERSION"), version}});
    const auto reply = s.get("/api/version");
    ASSERT_EQ(status(reply), 200);
    EXPECT_EQ(reply->body, text.toStdString());
    EXPECT_EQ(status(s.get("/api/learning")), 404) << "none configured";
}

TEST_P(Sync, TelemetryKeepsTheNewestRecordsUnderTheCap) {
    ServerProcess &s = server({{QStringLiteral("TIDEWREN_SERVER_TELEMETRY_CAP_BYTES"), QStringLiteral("1000")}});
    const std::string marker = uniqueEmail("run");
    // A record has at least 36 bytes even without the marker, so 30 of them exceed 1000 and the
    // oldest have to go.
    for (int i = 0; i < 30; ++i) {
        const std::string record = Json{{"event", "app_start"}, {"run", marker}, {"i", i}}.dump();
        ASSERT_EQ(status(s.post("/api/telemetry", record)), 200) << i;
    }
    const Database db = database();
    QSqlQuery &kept = run(db.connection(), QStringLiteral("SELECT record, bytes FROM telemetry ORDER BY id"));
    qint64 bytes = 0;
    std::vector<int> indices;
    while (kept.next()) {
        const Json record = Json::parse(kept.value(0).toString().toStdString());
        if (record.value("run", "") != marker)
            continue; // another test's, on a shared database
        bytes += kept.value(1).toLongLong();
        indices.push_back(record["i"]);
    }
    kept.finish();
    db.release();
    EXPECT_LE(bytes, 1000);
    // Comes after release(), as a failing ASSERT leaves the test at once.
    ASSERT_FALSE(indices.empty());
    EXPECT_EQ(indices.back(), 29) << "the newest stays";
    EXPECT_GT(indices.front(), 0) << "the oldest went";
    // Kept indices such as 25 to 29 are fine; a gap would mean that a record went from the middle.
    for (std::size_t i = 1; i < indices.size(); ++i)
        EXPECT_EQ(indices[i], indices[i - 1] + 1) << "append-only, in order";

    EXPECT_EQ(status(s.post("/api/telemetry", R"({"x":")" + std::string(16 * 1024, 'x') + R"("})")), 413);
    // Valid JSON, but a record has to be an object.
    EXPECT_EQ(status(s.post("/api/telemetry", "[1]")), 400);
}

TEST_P(Sync, TelemetryIsStoredAsJsonOrRefused) {
    ServerProcess &s = server();
    const std::string marker = uniqueEmail("nul");
    const struct {
        std::string body;
        int status;
    } cases[] = {
        {std::string(R"({"event":"a)") + '\0' + R"(b"})", 400}, // a raw NUL
        {"{\"event\":\"\xff\xfe\"}", 400}, // not UTF-8
        {R"({"event":"a\u0000b","run":")" + marker + R"("}   )", 200},
    };
    for (const auto &c : cases)
        EXPECT_EQ(status(s.post("/api/telemetry", c.body)), c.status) << c.body.size() << " bytes";
    const Database db = database();
    QSqlQuery &stored = run(db.connection(), QStringLiteral("SELECT record FROM telemetry"));
    int mine = 0;
    while (stored.next()) {
        // With false the parser gives a discarded value instead of throwing, so a bad record fails
        // the check below.
        const Json record = Json::parse(stored.value(0).toString().toStdString(), nullptr, false);
        ASSERT_FALSE(record.is_discarded()) << "every stored record is JSON";
        if (record.value("run", "") == marker) {
            ++mine;
            // The length is needed, or the string would end at the NUL and be just "a".
            EXPECT_EQ(record["event"], std::string("a\0b", 3));
        }
    }
    stored.finish();
    db.release();
    EXPECT_EQ(mine, 1);
}

TEST_P(Sync, TelemetryIsLimitedTo60AMinutePerAddress) {
    // Made before the server, which learns of this clock through its settings.
    const LimitsClock clock(dir());
    ServerProcess &s = server({clock.setting()});
    const auto post = [&] { return s.post("/api/telemetry", R"({"event":"x"})"); };
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(status(post()), 200) << i;
    const auto limited = post();
    ASSERT_EQ(status(limited), 429);
    EXPECT_EQ(limited->get_header_value("Retry-After"), "60");
    clock.set(59);
    // One second too early. This refused post must not lengthen the wait, as the next one at 60 is
    // served.
    EXPECT_EQ(status(post()), 429);
    clock.set(60);
    EXPECT_EQ(status(post()), 200) << "a minute on";
}

TWS_ON_BOTH_BACKENDS(Sync);

} // namespace
} // namespace tws::test
