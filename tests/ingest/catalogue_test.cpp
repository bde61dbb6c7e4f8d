#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "ingest/activity_scan.h"
#include "ingest/catalogue.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// The defaults matter to the callers: an average heart rate of 0 means none was recorded, and the
// sport is the same throughout, so merge tests differ only in start, distance, duration and
// source.
ImportedActivity activity(qint64 startMs, double km, int minutes, const char *source = "x.fit", int avgHr = 0) {
    ImportedActivity a;
    a.source = QString::fromUtf8(source);
    a.sport = QStringLiteral("laufen");
    a.startedAt = QDateTime::fromMSecsSinceEpoch(startMs);
    a.km = km;
    a.minutes = minutes;
    a.avgHr = avgHr;
    return a;
}

TEST(TrainingLoad, Table) {
    struct Case {
        int minutes, avgHr;
        std::optional<int> hrMax;
        int load;
    };
    // The expected loads fit hours × intensity² × 100, where intensity is (avgHr − 55) /
    // (threshold − 55), held between 0.3 and 1.15. For 60 minutes at 150 with the default
    // threshold of 170 that is 95 / 115 = 0.826, squared 0.682, so 68. A known maximum moves the
    // threshold to 90 % of it, rounded: 61 gives 55. Without a heart rate an hour counts a flat
    // 40.
    const Case cases[] = {
        {60, 0, std::nullopt, 40},   // no heart rate
        {45, 0, std::nullopt, 30},
        {60, 55, std::nullopt, 40},  // 55 still counts as none
        {60, 150, std::nullopt, 68}, // 95 / 115
        {60, 150, 200, 58},          // threshold 180: intensity 0.76
        {90, 200, std::nullopt, 198}, // 1.26 clamps to 1.15
        {60, 56, std::nullopt, 9},    // below 0.3 clamps up
        {60, 150, 61, 132},           // threshold 55: infinite quotient clamps to 1.15
        {60, 150, 50, 9},             // threshold 45: negative quotient clamps to 0.3
    };
    for (const auto &c : cases) {
        ImportedActivity a = activity(0, 10, c.minutes, "x", c.avgHr);
        EXPECT_EQ(trainingLoad(a, c.hrMax), c.load) << c.minutes << " min at " << c.avgHr;
    }
}

TEST(MergeActivities, NewestFirstAndOnePerKey) {
    const qint64 t = 1'765'000'020'000; // on a whole minute
    const auto merged = mergeActivities(
        {activity(t, 10.04, 50, "run.fit"), activity(t - 86'400'000, 5, 30, "old.fit")},
        {activity(t + 30'000, 10.02, 50, "Polar-Konto"), activity(t + 7'200'000, 20, 60, "Polar-Konto")},
        {activity(t + 3'600'000, 8, 40, "Manuell erfasst")});
    // Five activities go in and one is dropped: the start at t + 30 s lies in the same minute as
    // the one at t.
    ASSERT_EQ(merged.size(), 4);
    EXPECT_EQ(merged[0].startedAt.toMSecsSinceEpoch(), t + 7'200'000);
    EXPECT_EQ(merged[1].source, QStringLiteral("Manuell erfasst"));
    // Same minute, 100 m keys both 100 and the same duration: the newer-sorted one stays.
    EXPECT_EQ(merged[2].source, QStringLiteral("Polar-Konto"));
    EXPECT_EQ(merged[3].source, QStringLiteral("old.fit"));
}

TEST(MergeActivities, DistanceKeyTellsApartTenPointZeroFourAndSix) {
    const qint64 t = 1'765'000'020'000; // on a whole minute
    // Distances are compared in rounded steps of 100 m: 10.04 km gives 100.4 and so 100, 10.06 km
    // gives 100.6 and so 101, while 10.02 km also gives 100.
    EXPECT_EQ(mergeActivities({activity(t, 10.04, 50)}, {activity(t, 10.06, 50)}, {}).size(), 2);
    EXPECT_EQ(mergeActivities({activity(t, 10.04, 50)}, {activity(t, 10.02, 50)}, {}).size(), 1);
    EXPECT_EQ(mergeActivities({activity(t, 10, 50)}, {activity(t, 10, 51)}, {}).size(), 2);
    EXPECT_EQ(mergeActivities({activity(t, 10, 50)}, {activity(t + 60'000, 10, 50)}, {}).size(), 2);
    // The same file seen in the import folder and the watch folder is one activity.
    EXPECT_EQ(mergeActivities({activity(t, 10, 50, "a.fit"), activity(t, 10, 50, "a.fit")}, {}, {}).size(), 1);
}

// test.tcx and no_hr.tcx are one run, once with its heart rate and once without: in whichever
// order they come, the run with its heart rate stays.
TEST(MergeActivities, OfTwoRecordsOfOneActivityTheRicherStays) {
    const QString data = QStringLiteral(TIDEWREN_TEST_DATA "/tcx/");
    const QDateTime now = QDateTime::currentDateTime();
    const auto withHr = readActivityFile(data + QStringLiteral("test.tcx"), now);
    const auto withoutHr = readActivityFile(data + QStringLiteral("no_hr.tcx"), now);
    ASSERT_TRUE(withHr && withoutHr);
    ASSERT_GT(withHr->avgHr, 0);
    ASSERT_EQ(withoutHr->avgHr, 0);
    for (const auto &scanned : {QList{*withoutHr, *withHr}, QList{*withHr, *withoutHr}}) {
        const auto merged = mergeActivities(scanned, {}, {});
        ASSERT_EQ(merged.size(), 1);
        EXPECT_EQ(merged[0].source, QStringLiteral("test.tcx"));
    }
    // A manual entry of the same start, distance and minutes holds less than the file.
    ImportedActivity manual = *withoutHr;
    manual.source = QStringLiteral("Manuell erfasst");
    EXPECT_EQ(mergeActivities({*withHr}, {}, {manual}).value(0).source, QStringLiteral("test.tcx"));
}

TEST(PublishActivities, AssignsANewMergedListOnlyWhenItDiffers) {
    FixedClock clock(QDateTime::currentDateTime());
    Store store(std::nullopt);
    AppState state(store, clock, {});
    int notified = 0;
    auto sub = state.importedActivities.listen([&](const ActivityList &) { ++notified; });

    publishActivities(state);
    EXPECT_EQ(notified, 0) << "still no activities: nothing to tell";

    state.scannedActivities.set(makeShared<QList<ImportedActivity>>(QList{activity(1000, 5, 30)}));
    // This start is 25 hours after the epoch, later than the scanned one at 1 second, so the
    // manual activity with its 40 minutes must come first after the merge.
    state.manualActivities.set(makeShared<QList<ImportedActivity>>(QList{activity(90'000'000, 8, 40)}));
    publishActivities(state);
    EXPECT_EQ(notified, 1);
    ASSERT_EQ(state.importedActivities.get()->size(), 2);
    EXPECT_EQ(state.importedActivities.get()->first().minutes, 40);
    publishActivities(state);
    EXPECT_EQ(notified, 1) << "the same merge again wakes nobody";
}

} // namespace
} // namespace tw
