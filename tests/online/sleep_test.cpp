/*
 * Checks how a sleep record is decoded from JSON and how the newest one is picked from a folder.
 * The first test calls parseSleepRecord directly; the others write files with chosen modification
 * times into a temporary home, run loadLatestSleep and read the outcome from state.sleepInfo.
 * Files in one folder hold different sleep times, such as 25200 s for 420 minutes and 28800 s for
 * 480, so the loaded number tells which file was used.
 */
#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "online/sleep.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(SleepRecord, DecodesBothShapesMinutesAndScore) {
    struct Case {
        const char *json;
        std::optional<int> minutes; // absent: no record
        std::optional<int> score;
    };
    // Seconds are rounded to whole minutes first, and the result must then lie between 60 and 960.
    // A score that is missing, of the wrong type or out of range costs only the score, while a bad
    // sleep time costs the whole record. Numbers given as strings are not converted.
    const Case cases[] = {
        {R"({"dailySleepDTO":{"sleepTimeSeconds":25200}})", 420, {}},
        {R"({"dailySleepDTO":{"sleepTimeSeconds":3570}})", 60, {}},     // 59.5 rounds up: accepted
        {R"({"dailySleepDTO":{"sleepTimeSeconds":3569}})", {}, {}},     // 59 minutes
        {R"({"dailySleepDTO":{"sleepTimeSeconds":57569}})", 959, {}},
        {R"({"dailySleepDTO":{"sleepTimeSeconds":57629.9}})", 960, {}}, // 960.498: still 960
        {R"({"dailySleepDTO":{"sleepTimeSeconds":57630}})", {}, {}},    // 961 minutes
        {R"({"dailySleepDTO":{"sleepTimeSeconds":25200,"sleepScores":{}}})", 420, {}},
        {R"({"dailySleepDTO":{"sleepTimeSeconds":25200,"sleepScores":{"overall":{"value":81.5}}}})", 420, 82},
        {R"({"dailySleepDTO":{"sleepTimeSeconds":25200,"sleepScores":{"overall":{"value":"81"}}}})", 420, {}},
        {R"({"dailySleepDTO":{"sleepTimeSeconds":25200,"sleepScores":{"overall":81}}})", 420, {}},
        {R"({"dailySleepDTO":{"sleepTimeSeconds":25200,"sleepScores":{"overall":{"value":1e30}}}})", 420, {}},
        {R"({"sleepTimeSeconds":27000,"deepSleepSeconds":5400,"sleepScores":{"overall":{"value":77}}})", 450, 77},
        {R"({"dailySleepDTO":null,"sleepTimeSeconds":27000})", 450, {}},
        {R"({"dailySleepDTO":{},"sleepTimeSeconds":27000})", {}, {}},  // the day object wins
        {R"({"dailySleepDTO":7})", {}, {}},
        {R"({"dailySleepDTO":{"sleepTimeSeconds":"25200"}})", {}, {}},
        {R"({"dailySleepDTO":{"sleepTimeSeconds":1e300}})", {}, {}},
        {R"([{"sleepTimeSeconds":25200}])", {}, {}},
        {R"({"dailySleepDTO":{"sleepTimeSeconds":25200})", {}, {}},     // cut off
        {"", {}, {}},
    };
    for (const Case &c : cases) {
        const std::optional<SleepInfo> sleep = parseSleepRecord(QByteArray(c.json));
        // Must stop the test on a mismatch, because c.minutes is dereferenced below whenever a
        // record came back.
        ASSERT_EQ(sleep.has_value(), c.minutes.has_value()) << c.json;
        if (!sleep)
            continue;
        EXPECT_EQ(sleep->minutes, *c.minutes) << c.json;
        EXPECT_EQ(sleep->score, c.score) << c.json;
    }
}

QByteArray record(int seconds) {
    return QByteArrayLiteral(R"({"dailySleepDTO":{"sleepTimeSeconds":)") + QByteArray::number(seconds) + "}}";
}

// A GarminDB folder under a temporary home and a state whose garminDbPath points at it.
struct SleepFixture {
    test::TempHome home;
    // Taken once, so the fixed clock and the file times built from it cannot drift apart during a
    // test.
    QDateTime today = QDateTime::currentDateTime();
    FixedClock clock{today};
    Store store{std::nullopt};
    AppState state{store, clock, {}};
    QString sleepDir = QDir(home.path()).filePath(QStringLiteral("HealthData/Sleep"));

    SleepFixture() {
        // Points one level above sleepDir: the loader looks in the Sleep folder below the
        // configured path by itself.
        state.garminDbPath.set(QDir(home.path()).filePath(QStringLiteral("HealthData")));
        state.syncConsent.set(true);
        QDir().mkpath(sleepDir);
    }
    void write(const char *name, const QByteArray &bytes, const QDateTime &modified) {
        const QString path = QDir(sleepDir).filePath(QString::fromUtf8(name));
        test::writeAll(path, bytes);
        // The time is set after the content, since writing would move it to the present again.
        // setFileTime needs an open file, and ReadWrite opens it without emptying it, which
        // WriteOnly would do.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    std::optional<int> loadedMinutes() {
        // The task hands back nothing here; its result is whatever it left in state.sleepInfo.
        test::runTask(loadLatestSleep(state));
        const auto sleep = state.sleepInfo.get();
        return sleep ? std::optional(sleep->minutes) : std::nullopt;
    }
};

TEST(LoadLatestSleep, NothingWithoutConsent) {
    SleepFixture f;
    f.state.syncConsent.set(false);
    // A record that would load as 420 minutes if consent were given, so consent alone decides.
    f.write("a.json", record(25200), f.today);
    EXPECT_EQ(f.loadedMinutes(), std::nullopt);
}

TEST(LoadLatestSleep, NewestJsonFileWinsWhateverItsCase) {
    SleepFixture f;
    const QDateTime yesterday = f.today.addDays(-1);
    // Both decoys are a minute newer than b.JSON and hold 30000 s. If either were taken for a
    // sleep file, 500 minutes would come out instead of 480.
    f.write("a.json", record(25200), yesterday);
    f.write("b.JSON", record(28800), f.today);
    f.write("c.txt", record(30000), f.today.addSecs(60));       // not a sleep file
    f.write("d.json.bak", record(30000), f.today.addSecs(60));
    EXPECT_EQ(f.loadedMinutes(), 480);
}

TEST(LoadLatestSleep, EquallyNewFilesAndEpochTimes) {
    struct Case {
        const char *name;
        qint64 aMs; // modification times in ms since 1970
        qint64 bMs;
        std::optional<int> minutes;
    };
    const qint64 day = 86'400'000;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A modification time of 0 counts as no time at all: two valid records dated 1970 load
    // nothing, and one dated 1970 loses to a file from yesterday.
    const Case cases[] = {
        {"a newer", now, now - day, 420},
        {"b newer", now - day, now, 480},
        {"both at 1970", 0, 0, {}},
        {"a at 1970", 0, now - day, 480},
    };
    for (const Case &c : cases) {
        SleepFixture f;
        f.write("a.json", record(25200), QDateTime::fromMSecsSinceEpoch(c.aMs));
        f.write("b.json", record(28800), QDateTime::fromMSecsSinceEpoch(c.bMs));
        EXPECT_EQ(f.loadedMinutes(), c.minutes) << c.name;
    }
}

TEST(LoadLatestSleep, ATooLargeNewestFileStopsTheImport) {
    SleepFixture f;
    f.write("old.json", record(25200), f.today.addDays(-1));
    // Valid JSON apart from its size, so only the size check can turn it away.
    const QByteArray padding(6'000'000, 'x');
    f.write("new.json", R"({"pad":")" + padding + R"(","sleepTimeSeconds":28800})", f.today);
    // Turning away the newest file does not lead on to the next one: old.json is valid and would
    // have given 420.
    EXPECT_EQ(f.loadedMinutes(), std::nullopt);
}

TEST(LoadLatestSleep, FailuresKeepThePreviousRecord) {
    struct Case {
        const char *name;
        QByteArray newest; // empty: no sleep folder at all
    };
    // 600 s are 10 minutes, below the accepted 60, so this record parses as JSON but is still
    // refused.
    const Case cases[] = {
        {"bad json", QByteArrayLiteral("{\"dailySleepDTO\":")},
        {"too short", record(600)},
        {"no folder", {}},
    };
    for (const Case &c : cases) {
        SleepFixture f;
        const auto previous = std::make_shared<const SleepInfo>(SleepInfo{400, 70});
        f.state.sleepInfo.set(previous);
        if (c.newest.isEmpty())
            QDir(f.sleepDir).removeRecursively();
        else
            f.write("night.json", c.newest, f.today);
        test::runTask(loadLatestSleep(f.state));
        // Compares the shared pointers, not what they point at, so even a new record with equal
        // values would fail: the state must not be set again.
        EXPECT_EQ(f.state.sleepInfo.get(), previous) << c.name;
    }
}

TEST(LoadLatestSleep, SetsMinutesAndScore) {
    SleepFixture f;
    f.write("night.json", R"({"dailySleepDTO":{"sleepTimeSeconds":26130,"sleepScores":{"overall":{"value":84}}}})",
            f.today);
    test::runTask(loadLatestSleep(f.state));
    ASSERT_TRUE(f.state.sleepInfo.get());
    EXPECT_EQ(f.state.sleepInfo.get()->minutes, 436); // 435.5 rounds up
    EXPECT_EQ(f.state.sleepInfo.get()->score, 84);
}

} // namespace
} // namespace tw
