/*
 * Checks how the text of a race goal is turned into legs, and how stored bests become a pacing
 * plan with fuel advice. raceLegs is tested alone first; racePacing is then given a goal, the
 * bests built by bestsOf and a list of powders. Its result is either personal, with a plan for
 * each run leg, or it names the distance whose best would unlock one. Expected times come from
 * riegel, which is computed apart from the code under test, so a change to the formula or its
 * rounding shows up here.
 */
#include "training/race_pacing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw {
namespace {

using namespace Qt::StringLiterals;

// Exactly half the marathon, so the ratio between the two is 2. The value has to equal the kept
// distance to the last digit, since bestsOf matches with ==.
constexpr double half = 21097.5;
constexpr double marathon = 42195;

// Bests at the kept distances given as {metres, seconds}.
AllTimeBests bestsOf(std::initializer_list<std::pair<double, double>> times) {
    // runs lines up index by index with bestDistanceMetres. Distances left out of the list keep
    // their default entry, a distance that is not kept is dropped without an error, and one given
    // twice keeps its last time.
    AllTimeBests bests;
    for (const auto &[metres, seconds] : times)
        for (std::size_t i = 0; i < bestDistanceMetres.size(); ++i)
            if (bestDistanceMetres[i] == metres)
                bests.runs[i] = HeldBest{seconds, {}, {}};
    return bests;
}

// Scales a time by the distance ratio to the power 1.06, so the pace slows as the distance grows,
// and rounds to whole seconds. 1200 s over 5000 m gives 1200 × 2^1.06 ≈ 2501.9, so 2502 s for
// 10000 m.
int riegel(double seconds, double from, double to) {
    return static_cast<int>(std::llround(seconds * std::pow(to / from, 1.06)));
}

TEST(RaceLegs, EachGoalTextHasItsLegsAndTheCyclingGoalsHaveNone) {
    const RaceLeg run5{LegSport::run, 5000};
    // A ride or an unknown text is expected to give an empty list. Legs stand in race order, so a
    // duathlon has two separate run legs.
    struct Case {
        QString goal;
        QList<RaceLeg> legs;
    } cases[] = {
        {u"5 km"_s, {run5}},
        {u"Marathon (42,195 km)"_s, {{LegSport::run, marathon}}},
        {u"Halbmarathon (21,1 km)"_s, {{LegSport::run, half}}},
        {u"Sprintdistanz (0,75 / 20 / 5 km)"_s, {{LegSport::swim, 750}, {LegSport::bike, 20000}, run5}},
        {u"Langdistanz (3,8 / 180 / 42,2 km)"_s,
         {{LegSport::swim, 3800}, {LegSport::bike, 180000}, {LegSport::run, marathon}}},
        {u"Aquathlon Kurz (0,5 km Schwimmen · 2,5 km Lauf)"_s, {{LegSport::swim, 500}, {LegSport::run, 2500}}},
        {u"Duathlon Standard (10 km Lauf · 40 km Rad · 5 km Lauf)"_s,
         {{LegSport::run, 10000}, {LegSport::bike, 40000}, run5}},
        {u"Duathlon Langdistanz (10 km Lauf · 150 km Rad · 30 km Lauf)"_s,
         {{LegSport::run, 10000}, {LegSport::bike, 150000}, {LegSport::run, 30000}}},
        {u"Granfondo (150+ km)"_s, {}},
        {u"Irgendein Ziel"_s, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.goal.toStdString());
        EXPECT_EQ(raceLegs(c.goal), c.legs);
    }
}

// Each run leg from the fastest of the predictions that the shorter bests give.
TEST(RacePacing, ScenariosComeFromTheFastestPredictionOfAShorterBest) {
    // For 10 km, 200 s over 1000 m predicts about 2296 s and 1300 s over 5000 m about 2710 s, so
    // the kilometre wins although it is further from the goal. With 240 s and 1200 s it is the
    // other way round: about 2756 s against 2502 s.
    struct Case {
        QString goal;
        AllTimeBests bests;
        // Runs in parallel with fromSeconds and covers run legs only; the 150 km ride of the
        // duathlon has no entry.
        QList<std::pair<double, double>> legs; // per run leg: from metres, to metres
        QList<int> fromSeconds;
    } cases[] = {
        {u"Marathon (42,195 km)"_s, bestsOf({{1000, 240}, {5000, 1200}, {half, 5400}}), {{half, marathon}}, {5400}},
        // A best at the goal distance itself does not predict it.
        {u"10 km"_s, bestsOf({{1000, 240}, {5000, 1200}, {10000, 2400}}), {{5000, 10000}}, {1200}},
        // A slow 5 km predicts less than a fast kilometre does.
        {u"10 km"_s, bestsOf({{1000, 200}, {5000, 1300}}), {{1000, 10000}}, {200}},
        {u"5 km"_s, bestsOf({{1000, 250}}), {{1000, 5000}}, {250}},
        {u"Duathlon Langdistanz (10 km Lauf · 150 km Rad · 30 km Lauf)"_s,
         bestsOf({{1000, 240}, {5000, 1200}, {half, 5400}}),
         {{5000, 10000}, {half, 30000}},
         {1200, 5400}},
        {u"Aquathlon Kurz (0,5 km Schwimmen · 2,5 km Lauf)"_s, bestsOf({{1000, 240}, {5000, 1200}}), {{1000, 2500}},
         {240}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.goal.toStdString());
        const RacePacing pacing = racePacing(c.goal, c.bests, {});
        ASSERT_TRUE(pacing.isPersonal());
        EXPECT_EQ(pacing.unlockMetres, std::nullopt);
        // Has to stop the test on a mismatch, as the loop indexes pacing.runs by the expected
        // legs.
        ASSERT_EQ(pacing.runs.size(), c.legs.size());
        for (qsizetype i = 0; i < c.legs.size(); ++i) {
            const RunLegPlan &run = pacing.runs[i];
            const auto [from, to] = c.legs[i];
            // The safe and ambitious times start from this whole second, not from the unrounded
            // prediction: 2502 s gives 2602 s and 2427 s.
            const int realistic = riegel(c.fromSeconds[i], from, to);
            EXPECT_EQ(run.prediction.fromMetres, from);
            EXPECT_EQ(run.prediction.fromSeconds, c.fromSeconds[i]);
            EXPECT_EQ(run.prediction.metres, to);
            EXPECT_EQ(run.prediction.seconds, realistic);
            EXPECT_EQ(run.safe, std::lround(realistic * 1.04));
            EXPECT_EQ(run.ambitious, std::lround(realistic * 0.97));
            EXPECT_DOUBLE_EQ(run.firstThirdMetres, to / 3);
            EXPECT_DOUBLE_EQ(run.lastThirdFromMetres, to * 2 / 3);
        }
    }
}

// The named distance is shorter than the run leg that lacks a prediction: 5000 m for a marathon or
// 10 km leg, 1000 m for one of 5 km or 2.5 km. In the duathlon the 5 km best already predicts the
// first run, yet the plan stays impersonal until the second has a shorter best too.
TEST(RacePacing, WithoutAUsableBestTheRunThatUnlocksItIsNamed) {
    struct Case {
        QString goal;
        AllTimeBests bests;
        std::optional<double> unlock;
    } cases[] = {
        {u"Marathon (42,195 km)"_s, {}, 5000},
        {u"10 km"_s, {}, 5000},
        {u"5 km"_s, bestsOf({{5000, 1200}, {10000, 2500}}), 1000}, // no shorter best than the goal
        // Every run leg must be predictable: the 5 km leg has nothing shorter.
        {u"Duathlon Standard (10 km Lauf · 40 km Rad · 5 km Lauf)"_s, bestsOf({{5000, 1200}}), 1000},
        {u"Aquathlon Kurz (0,5 km Schwimmen · 2,5 km Lauf)"_s, {}, 1000},
        {u"Granfondo (150+ km)"_s, bestsOf({{1000, 240}}), std::nullopt}, // no run can unlock a ride
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.goal.toStdString());
        const RacePacing pacing = racePacing(c.goal, c.bests, {});
        EXPECT_FALSE(pacing.isPersonal());
        EXPECT_EQ(pacing.unlockMetres, c.unlock);
        EXPECT_EQ(pacing.fuel, std::nullopt);
    }
}

TEST(RacePacing, FuellingFollowsTheRulesForTheRealisticTimeOfARunOnlyGoal) {
    const QStringList powders{u"Maltodextrin"_s, u"Fructose"_s, u"Proteinpulver"_s};
    // A 5 km from a 4:00 km is 20 min, water only; a marathon from a 1:35 half is over three hours.
    const RacePacing five = racePacing(u"5 km"_s, bestsOf({{1000, 240}}), powders);
    ASSERT_TRUE(five.fuel);
    EXPECT_EQ(*five.fuel, (FuelAdvice{u"60 g Kohlenhydrate, 2 h davor"_s, u"Nur Wasser — Einheit unter 75 min"_s,
                                      u"30 g Protein innerhalb der ersten Stunde"_s}));
    // 5700 s over the half scales to about 11884 s, or 198 minutes, well past the 75 minutes up to
    // which water is enough.
    const RacePacing full = racePacing(u"Marathon (42,195 km)"_s, bestsOf({{half, 5700}}), powders);
    ASSERT_TRUE(full.fuel);
    EXPECT_EQ(full.fuel->during, u"Softflask-Mix: 40 g Malto + 20 g Fructose"_s);
    // Multisport fuelling stays the example's: the bike leg has no data yet.
    EXPECT_EQ(racePacing(u"Duathlon Standard (10 km Lauf · 40 km Rad · 5 km Lauf)"_s,
                         bestsOf({{1000, 240}, {5000, 1200}}), powders)
                  .fuel,
              std::nullopt);
}

// 74 and 75 pin the limit from both sides, and 240 shows that the advice stays the same for a long
// session.
TEST(FuelAdvice, AnyLengthFromSeventyFiveMinutesIsFuelled) {
    const struct {
        int minutes;
        const char *during;
    } cases[] = {{74, "Nur Wasser — Einheit unter 75 min"},
                 {75, "1 Gel alle 30 min — einfachste Lösung, aber teurer als Pulver"},
                 {240, "1 Gel alle 30 min — einfachste Lösung, aber teurer als Pulver"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(fuelAdvice(false, {u"Gels"_s}, true, c.minutes).during, QString::fromUtf8(c.during));
    }
}

} // namespace
} // namespace tw
