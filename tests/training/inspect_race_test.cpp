/*
 * Starts the tidewren-inspect program through test::runInspect and checks its exit codes, error
 * text and JSON output for two subcommands. The compare figures are fixed numbers that belong to
 * the test files. The pacing figures are instead derived from what the bests subcommand reports
 * for the same files, so the two subcommands are checked against each other. Most checks go
 * through single, which expects a successful run with one line of output.
 */
#include "core/json.h"
#include "inspect_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// tidewren-inspect compare and pacing as a process, on the real files.
namespace tw {
namespace {

using namespace Qt::StringLiterals;

// Must stay above the paths below: objects at namespace scope in one file are initialised from top
// to bottom, and the paths are built from this one.
const QString data = QStringLiteral(TIDEWREN_TEST_DATA);
const QString tcxRun = data + u"/tcx/test.tcx"_s;                      // 33 min, 4.69 km, 156 bpm
const QString fitRun = data + u"/fit/2013-02-06-12-11-14.fit"_s;       // 44 min, 4.84 km, 147 bpm
const QString ride = data + u"/fit/2015-10-13-08-43-15.fit"_s;         // 26 min, 11.54 km, no heart rate
const QString trainer = data + u"/fit/sample-activity-indoor-trainer.fit"_s; // 38 min, no distance, 148 bpm
// Between them these files must hold a best over 1 km and one over 5 km, since the pacing tests
// expect predictions from both.
const QStringList longRuns{data + u"/fit/strava-android-app-201.10-b1218918.fit"_s,
                           data + u"/fit/compressed-speed-distance.fit"_s,
                           data + u"/fit/activity-small-fenix2-run.fit"_s};

// Uses EXPECT because the ASSERT macros need a function returning void. With no output it hands
// back a default Json, as front() on an empty vector is undefined.
Json single(const QStringList &args) {
    const test::InspectRun run = test::runInspect(args);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const std::vector<Json> lines = test::jsonLines(run.out);
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? Json() : lines.front();
}

// Worked loads: 156 bpm for 33 min gives (101/115)² · 0.55 · 100 = 42.4, so 42; 147 bpm for 44 min
// gives 0.64 · 0.733 · 100 = 46.9, so 47. The ride has no heart rate and gets 40 · 26/60 = 17.3,
// so 17.
TEST(InspectCompare, TheFiguresOfBothSidesAndWhoRanAtTheLowerHeartRate) {
    struct Case {
        QString a, b;
        std::string paceRow;
        std::string paceA, paceB;
        int loadA, loadB;
        Json lower;
    } cases[] = {
        // Loads without a profile: (hr − 55) / (170 − 55), squared, times hours times 100.
        {tcxRun, fitRun, "Ø Pace", "7:02 /km", "9:06 /km", 42, 47, "B"},
        {fitRun, tcxRun, "Ø Pace", "9:06 /km", "7:02 /km", 47, 42, "A"},
        // A ride shows its speed; without a heart rate on one side nobody wins. 40 an hour without one.
        {ride, trainer, "Ø Tempo", "26,6 km/h", "—", 17, 41, nullptr},
    };
    // The first two cases swap the same files, which shows that A and B name the side on the
    // command line and not a file.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a.toStdString());
        const Json line = single({u"compare"_s, c.a, c.b});
        EXPECT_EQ(line["paceRow"], c.paceRow);
        EXPECT_EQ(line["a"]["pace"], c.paceA);
        EXPECT_EQ(line["b"]["pace"], c.paceB);
        EXPECT_EQ(line["a"]["load"], c.loadA);
        EXPECT_EQ(line["b"]["load"], c.loadB);
        EXPECT_EQ(line["lowerHeartRate"], c.lower);
    }
    const Json line = single({u"compare"_s, tcxRun, ride});
    EXPECT_EQ(line["a"]["file"], "test.tcx");
    EXPECT_EQ(line["a"]["avgHr"], 156);
    // A missing heart rate is reported as null, not as 0.
    EXPECT_EQ(line["b"]["avgHr"], nullptr);
    EXPECT_EQ(line["b"]["minutes"], 26);

    // A readable file without a workout ends with exit code 1 and is named in the error; too few
    // arguments end with 2.
    const test::InspectRun notAnActivity = test::runInspect({u"compare"_s, tcxRun, data + u"/fit/Settings.fit"_s});
    EXPECT_EQ(notAnActivity.exitCode, 1);
    EXPECT_TRUE(notAnActivity.err.contains("Settings.fit: Keine Trainingseinheit in der Datei"));
    EXPECT_EQ(test::runInspect({u"compare"_s, tcxRun}).exitCode, 2);
}

// The fastest 5 km among the files, as `bests` reports it.
double best5k(const QStringList &files) {
    // Infinity is the neutral start for the minimum. It is also the result when no file has a 5 km
    // best, so the caller has to test it with isfinite.
    double best = INFINITY;
    const test::InspectRun run = test::runInspect(QStringList{u"bests"_s} + files);
    for (const Json &line : test::jsonLines(run.out))
        if (line["bests"].is_object() && line["bests"]["distance"].contains("5000"))
            best = std::min(best, line["bests"]["distance"]["5000"].get<double>());
    return best;
}

TEST(InspectPacing, TheScenariosAreTheRiegelPredictionFromTheFastestShorterBest) {
    const double fiveK = best5k(longRuns);
    ASSERT_TRUE(std::isfinite(fiveK)) << "the long runs carry a 5 km best";
    const Json line = single(QStringList{u"pacing"_s, u"--goal"_s, u"10 km"_s, u"--stock"_s,
                                         u"Gels,Proteinpulver"_s} +
                             longRuns);
    EXPECT_EQ(line["personal"], true);
    ASSERT_EQ(line["runs"].size(), 1u);
    const Json &run = line["runs"][0];
    // The rounded whole seconds are the base for pace, safe and ambitious alike. A 5 km of 1200 s
    // would give 2502, then a pace of 250, safe 2602 and ambitious 2427.
    const auto realistic = std::llround(fiveK * std::pow(2.0, 1.06));
    EXPECT_EQ(run["from"]["metres"], 5000.0);
    EXPECT_EQ(run["realistic"]["seconds"], realistic);
    EXPECT_EQ(run["realistic"]["paceSecondsPerKm"], std::lround(realistic / 10.0));
    EXPECT_EQ(run["safe"]["seconds"], std::lround(realistic * 1.04));
    EXPECT_EQ(run["ambitious"]["seconds"], std::lround(realistic * 0.97));
    EXPECT_EQ(line["unlockMetres"], nullptr);
    // Under 75 minutes for 10 km: water is enough.
    ASSERT_LT(realistic, 75 * 60);
    EXPECT_EQ(line["fuel"]["during"], "Nur Wasser — Einheit unter 75 min");
    EXPECT_EQ(line["fuel"]["after"], "30 g Protein innerhalb der ersten Stunde");
}

TEST(InspectPacing, NoPlanWithoutRunsAndRunLegsOnlyForMultisport) {
    // Neither file yields a run best, so there is no personal plan and unlockMetres gives 5000.
    const Json rides = single({u"pacing"_s, u"--goal"_s, u"Marathon (42,195 km)"_s, ride, trainer});
    EXPECT_EQ(rides["personal"], false);
    EXPECT_EQ(rides["unlockMetres"], 5000.0);
    EXPECT_TRUE(rides["runs"].empty());

    const Json duathlon = single(QStringList{u"pacing"_s, u"--goal"_s,
                                             u"Duathlon Standard (10 km Lauf · 40 km Rad · 5 km Lauf)"_s} +
                                 longRuns);
    EXPECT_EQ(duathlon["personal"], true);
    ASSERT_EQ(duathlon["legs"].size(), 3u);
    EXPECT_EQ(duathlon["legs"][1]["sport"], "bike");
    ASSERT_EQ(duathlon["runs"].size(), 2u); // one plan per run leg
    EXPECT_EQ(duathlon["runs"][0]["metres"], 10000.0);
    EXPECT_EQ(duathlon["runs"][1]["metres"], 5000.0);
    // The 5 km leg is predicted from the 1 km best, because a prediction starts from a distance
    // shorter than its target.
    EXPECT_EQ(duathlon["runs"][1]["from"]["metres"], 1000.0);
    EXPECT_EQ(duathlon["fuel"], nullptr);

    EXPECT_EQ(test::runInspect({u"pacing"_s, tcxRun}).exitCode, 2); // the goal is required
}

} // namespace
} // namespace tw
