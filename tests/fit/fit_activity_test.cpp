/*
 * Tests how the bytes of a FIT file become an activity or a reason for skipping it. Most tests
 * describe sessions and heart rates, let activityFile encode them and hand the result to
 * fitActivityFromBytes through importOf; the last ones also write real files and go through
 * readFitActivity. A successful read tests as true and gives access to the activity, while a
 * failed one carries a skipReason.
 */
#include "activity_file.h"
#include "support/temp_env.h"

#include "ingest/fit_activity.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace tw {
namespace {

using namespace Qt::StringLiterals;

using test::activityFile;
using test::SessionFields;
using test::view;

// Stands in for the current time and differs from the start time of the default session, so a test
// can tell which of the two was used.
const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000);
const QString name = u"lauf.fit"_s;

ActivityRead importOf(const std::vector<int> &heartRates, const std::vector<SessionFields> &sessions) {
    // The view points into a temporary vector, which lives until the end of this full expression
    // and so outlasts the call.
    return fitActivityFromBytes(view(activityFile(heartRates, sessions)), name, now);
}

ActivityRead importOf(const SessionFields &session) { return importOf({}, {session}); }

TEST(FitActivity, FillsEveryFieldFromTheSession) {
    SessionFields s;
    s.startTime = 1'000'000'000;
    s.sport = 1;
    s.timerMs = 2'700'000;
    s.distanceCm = 1'003'456;
    s.avgHeartRate = 151;
    s.avgPower = 240;
    const auto a = importOf({120, 130}, {s});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->source, name);
    EXPECT_EQ(a->sport, u"laufen"_s);
    // FIT counts seconds from the end of 1989, which is 631,065,600 seconds after the Unix epoch.
    EXPECT_EQ(a->startedAt.toSecsSinceEpoch(), 1'000'000'000 + 631'065'600);
    EXPECT_EQ(a->startedAt.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(a->minutes, 45);
    // Stored in centimetres: 1,003,456 / 100,000 = 10.03456 km.
    EXPECT_DOUBLE_EQ(a->km, 10.03456);
    EXPECT_EQ(a->avgHr, 151);
    EXPECT_EQ(a->avgWatts, 240);
    EXPECT_EQ(a->hrSeries, (QList<int>{120, 130}));
}

TEST(FitActivity, AbsentSessionFieldsBecomeDefaults) {
    SessionFields s;
    // The timer time keeps its default of one hour; without a duration there would be no activity
    // to look at.
    s.startTime.reset();
    s.sport.reset();
    const auto a = importOf(s);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->startedAt, now);
    EXPECT_EQ(a->sport, u"laufen"_s);
    EXPECT_EQ(a->km, 0.0);
    EXPECT_EQ(a->avgHr, 0);
    EXPECT_EQ(a->avgWatts, 0);
    EXPECT_TRUE(a->hrSeries.isEmpty());
}

TEST(FitActivity, DurationComesFromTimerTimeElseElapsedTime) {
    struct Case {
        std::optional<std::uint32_t> timerMs, elapsedMs;
        std::optional<int> minutes; // absent: no activity
    };
    // The one-minute minimum applies before rounding: 59,900 ms would round to 1 but is refused.
    // Above it, minutes round to the nearest, so 89,999 ms gives 1 and 90,000 gives 2. Elapsed
    // time counts only when the timer time is absent; a timer time of 59,000 is refused although
    // an hour elapsed.
    const std::vector<Case> cases{
        {59'900, std::nullopt, std::nullopt}, {60'000, std::nullopt, 1},
        {std::nullopt, 60'000, 1},            {std::nullopt, 59'999, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt}, {59'000, 3'600'000, std::nullopt},
        {3'600'000, 59'000, 60},              {89'999, std::nullopt, 1},
        {90'000, std::nullopt, 2},
    };
    for (const Case &c : cases) {
        SessionFields s;
        s.timerMs = c.timerMs;
        s.elapsedMs = c.elapsedMs;
        const auto a = importOf(s);
        const std::string label = "timer " + std::to_string(c.timerMs.value_or(0)) + ", elapsed " +
                                  std::to_string(c.elapsedMs.value_or(0));
        // An assert, because the minutes below are read only when both sides agree that there is
        // an activity.
        ASSERT_EQ(static_cast<bool>(a), c.minutes.has_value()) << label;
        if (a) {
            EXPECT_EQ(a->minutes, *c.minutes) << label;
        }
    }
}

TEST(FitActivity, SportKeys) {
    // Only 2 and 5 lead away from running; an unlisted sport or none at all falls back to it
    // instead of being skipped.
    const std::vector<std::pair<std::optional<std::uint8_t>, QString>> cases{
        {1, u"laufen"_s}, {2, u"rad"_s}, {5, u"schwimmen"_s}, {0, u"laufen"_s}, {11, u"laufen"_s}, {std::nullopt, u"laufen"_s},
    };
    for (const auto &[sport, key] : cases) {
        SessionFields s;
        s.sport = sport;
        const auto a = importOf(s);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->sport, key) << int(sport.value_or(255));
    }
}

TEST(FitActivity, CyclingWithoutDistanceIsARideOfNoKilometres) {
    SessionFields s;
    s.sport = 2;
    s.distanceCm.reset();
    const auto a = importOf(s);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->sport, u"rad"_s);
    EXPECT_EQ(a->km, 0.0);
}

TEST(FitActivity, TheFirstSessionWins) {
    SessionFields swim;
    swim.sport = 5;
    swim.timerMs = 1'800'000;
    swim.distanceCm = 150'000;
    SessionFields ride;
    ride.sport = 2;
    ride.timerMs = 7'200'000;
    const auto a = importOf({}, {swim, ride});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->sport, u"schwimmen"_s);
    EXPECT_EQ(a->minutes, 30);
    EXPECT_DOUBLE_EQ(a->km, 1.5);

    // The choice of session comes before the check of its length, so the two-hour ride behind it
    // does not rescue the import.
    SessionFields tooShort;
    tooShort.timerMs = 30'000;
    const auto skipped = importOf({}, {tooShort, ride});
    ASSERT_FALSE(skipped) << "a short first session is not replaced by a later one";
    EXPECT_EQ(skipped.skipReason(), ImportSkipReason::tooShort);
}

TEST(FitActivity, WithoutASessionThereIsNothing) {
    // Plenty of heart rates alone do not make an activity, since its duration comes from a
    // session.
    const auto skipped = importOf(std::vector<int>(5000, 140), {});
    ASSERT_FALSE(skipped);
    EXPECT_EQ(skipped.skipReason(), ImportSkipReason::noSession);
}

TEST(FitActivity, KeepsHeartRatesFrom21To239) {
    // Values outside the range are left out, not clamped, and the rest keep their order.
    const auto a = importOf({20, 21, 120, 239, 240, 0, 255, 1}, {SessionFields{}});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->hrSeries, (QList<int>{21, 120, 239}));
}

// Runs from 40 to 189 and then repeats, so the range filter drops none of these values and each
// kept one shows which index it came from.
int pulseAt(std::size_t i) { return static_cast<int>(40 + i % 150); }

std::vector<int> pulses(std::size_t n) {
    std::vector<int> values(n);
    for (std::size_t i = 0; i < n; ++i)
        values[i] = pulseAt(i);
    return values;
}

TEST(FitActivity, ThinsTheHeartRateSeries) {
    struct Case {
        std::size_t collected, step, kept;
    };
    // The step is the count divided by 160, rounded up. For 161 values that is 2, which keeps the
    // indexes 0, 2, ... 160, or 81 values; 160 values still fit with step 1.
    for (const Case &c : {Case{16'000, 100, 160}, Case{161, 2, 81}, Case{160, 1, 160}, Case{1, 1, 1}}) {
        const auto a = importOf(pulses(c.collected), {SessionFields{}});
        ASSERT_TRUE(a);
        ASSERT_EQ(a->hrSeries.size(), static_cast<qsizetype>(c.kept)) << c.collected;
        for (std::size_t k = 0; k < c.kept; ++k)
            ASSERT_EQ(a->hrSeries[static_cast<qsizetype>(k)], pulseAt(k * c.step)) << c.collected << " at " << k;
    }
}

TEST(FitActivity, CollectsAtMost100000HeartRates) {
    // 100,000 values thin with step 625; one more collected value would make it 626.
    const auto a = importOf(pulses(100'001), {SessionFields{}});
    ASSERT_TRUE(a);
    ASSERT_EQ(a->hrSeries.size(), 160);
    // Index 625 holds 40 + 25 = 65; with a step of 626 this would be 66.
    EXPECT_EQ(a->hrSeries[1], pulseAt(625));
    EXPECT_EQ(a->hrSeries[159], pulseAt(159 * 625));
}

TEST(FitActivity, GivesNothingForEveryTruncation) {
    const auto bytes = activityFile({120, 121, 122}, {SessionFields{}});
    // Shows that the uncut file is good, so that the failures below come from the cut alone.
    ASSERT_TRUE(fitActivityFromBytes(view(bytes), name, now));
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const auto cut = fitActivityFromBytes(view(bytes).first(static_cast<qsizetype>(length)), name, now);
        ASSERT_FALSE(cut) << length;
        EXPECT_EQ(cut.skipReason(), ImportSkipReason::broken) << length;
    }
}

TEST(FitActivity, GivesNothingForAWrongFileCrc) {
    auto bytes = activityFile({120}, {SessionFields{}});
    // The last byte belongs to the stored CRC, so the data itself is unchanged.
    bytes.back() ^= 0x01;
    const auto a = fitActivityFromBytes(view(bytes), name, now);
    ASSERT_FALSE(a);
    EXPECT_EQ(a.skipReason(), ImportSkipReason::broken);
}

TEST(FitActivity, ReadsUpTo30MiB) {
    // Two copies of one activity, padded to the limit and to one byte above it. The padding is a
    // valid chained file, so length is the only difference that decides.
    auto bytes = activityFile({120}, {SessionFields{}});
    auto oneMore = bytes;
    test::padToSize(bytes, maxFitFileBytes);
    test::padToSize(oneMore, maxFitFileBytes + 1);
    ASSERT_EQ(bytes.size(), 31'457'280u);
    EXPECT_TRUE(fitActivityFromBytes(view(bytes), name, now));
    EXPECT_EQ(fitActivityFromBytes(view(oneMore), name, now), ActivityRead(ImportSkipReason::tooLarge));

    QTemporaryDir dir;
    const QString path = dir.filePath(u"gross.fit"_s);
    test::writeAll(path, QByteArray(reinterpret_cast<const char *>(oneMore.data()), qsizetype(oneMore.size())));
    // The same limit has to hold when the file is read from disk.
    EXPECT_EQ(readFitActivity(path, now), ActivityRead(ImportSkipReason::tooLarge));
}

TEST(FitActivity, ReadsFilesByPathAndNamesThemByTheirLastComponent) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"Uhr"_s));
    const QString path = dir.filePath(u"Uhr/Morgenlauf.FIT"_s);
    const auto bytes = activityFile({120}, {SessionFields{}});
    test::writeAll(path, QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
    const auto a = readFitActivity(path, now);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->source, u"Morgenlauf.FIT"_s);
    EXPECT_EQ(readFitActivity(dir.filePath(u"fehlt.fit"_s), now), ActivityRead(ImportSkipReason::unreadable));
    // A directory must fail as well, but the reason is left open here.
    EXPECT_FALSE(readFitActivity(dir.filePath(u"Uhr"_s), now));
}

} // namespace
} // namespace tw
