/*
 * Checks how generateWeek turns PlanInputs into seven planned days, and how applyOverrides,
 * nextWorkout and planInputsFrom work around it. A week is a list indexed from 0 while its days
 * are numbered 1 for Monday to 7 for Sunday, so week[3] is Thursday. The generator's choices build
 * on each other: the long day comes first, hard days keep their distance from it, strength and
 * core circuits fit around both, and additional sports fill the easy days. Some tests pin whole
 * weeks with their texts, others use tables that isolate one of these rules. The last tests go
 * from AppState and a fixed clock to the inputs.
 */
#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "training/planner.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using namespace Qt::StringLiterals;
using T = WorkoutType;

// The rest day of a week that has training days; a week without any carries a different detail
// text.
PlannedDay rest(int day) { return {day, u"Ruhe"_s, u"Erholung zählt als Training"_s, T::rest}; }

// Starts with the separator, so it can be appended straight to the detail of an easy day.
QString add(const QString &variant) { return u" + Rumpf-Zirkel "_s + variant + u" (12 min)"_s; }

std::string text(const QList<int> &days) {
    QStringList parts;
    for (const int day : days)
        parts.append(QString::number(day));
    return parts.join(u',').toStdString();
}

// Returns 0 when the week has no long day. No weekday has that number, so a comparison with an
// expected day then fails.
int longDayOf(const Week &week) {
    for (const PlannedDay &day : week) {
        if (day.type == T::long_)
            return day.day;
    }
    return 0;
}

TEST(WorkoutType, NominalMinutesPerKind) {
    const std::pair<T, int> table[] = {{T::rest, 50},     {T::base, 50},     {T::quality, 55},
                                       {T::long_, 150},   {T::strength, 35}, {T::brick, 75}};
    for (const auto &[type, minutes] : table)
        EXPECT_EQ(nominalMinutes(type), minutes) << workoutTypeName(type).toStdString();
}

TEST(GenerateWeek, WithoutTrainingDaysEveryDayRestsAndTodayIsNext) {
    // Numbers outside 1 to 7 are ignored, so the second list counts as empty too.
    for (const QList<int> &days : {QList<int>{}, QList<int>{0, 8, -3}}) {
        const Week week = generateWeek({.trainingDays = days});
        ASSERT_EQ(week.size(), 7);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(week[i], (PlannedDay{i + 1, u"Ruhe"_s, u"Kein Trainingstag gewählt"_s, T::rest}));
        // With nothing but rest days there is no workout to find, and today's own entry is
        // returned.
        EXPECT_EQ(nextWorkout(week, 4), week[3]);
    }
}

TEST(GenerateWeek, DemoRunnerFiveDays) {
    const Week week = generateWeek({.trainingDays = {2, 3, 4, 5, 7}, .persona = DemoProfile::ilvana, .week = 49});
    const Week expected = {
        rest(1),
        {2, u"Intervalle"_s, u"6 × 800 m · Zone 4 · inkl. Ein-/Auslaufen"_s, T::quality},
        {3, u"Kraft & Stabi"_s, u"35 min · Rumpf-Zirkel A · Stützkraft + Beinachse"_s, T::strength},
        {4, u"Tempolauf"_s, u"3 × 10 min an der Schwelle"_s, T::quality},
        {5, u"Dauerlauf locker"_s, u"50 min · Zone 2 + Rumpf-Zirkel A · Stützkraft (12 min)"_s, T::base},
        rest(6),
        {7, u"Long Run"_s, u"Lauf 24 km · locker + 3 km Marathon-Pace"_s, T::long_},
    };
    EXPECT_EQ(week, expected);
}

TEST(GenerateWeek, DemoDuathleteFourDays) {
    // The days are given out of order on purpose: the plan depends on which days are chosen, not
    // on their sequence. Without a strength day, both easy days carry a circuit.
    const Week week = generateWeek({.trainingDays = {7, 5, 4, 2}, .persona = DemoProfile::joris, .week = 49});
    const QString circuit = add(u"A · Stützkraft"_s);
    const Week expected = {
        rest(1),
        {2, u"Koppeleinheit"_s, u"Rad 60 min Zone 2 + Lauf 15 min flott"_s, T::brick},
        rest(3),
        {4, u"Lauf locker"_s, u"40 min · Zone 2"_s + circuit, T::base},
        {5, u"Rad locker"_s, u"60 min · Zone 2"_s + circuit, T::base},
        rest(6),
        {7, u"Lange Ausfahrt"_s, u"Rad 128 min · Zone 2"_s, T::long_}, // 150 · 0.85 = 127.5
    };
    EXPECT_EQ(week, expected);
}

TEST(GenerateWeek, SevenRunningDaysPutStrengthOnMonday) {
    // Sunday is the long day, Tuesday and Thursday are hard and Monday takes strength, which
    // leaves Wednesday, Friday and Saturday as easy days.
    const Week week = generateWeek({.trainingDays = {1, 2, 3, 4, 5, 6, 7},
                                    .goal = u"10 km"_s,
                                    .longestRun = 12,
                                    .sport = u"Laufen"_s,
                                    .week = 49});
    const QString easy = u"50 min · Zone 2"_s;
    const Week expected = {
        {1, u"Kraft & Stabi"_s, u"35 min · Rumpf-Zirkel A · Stützkraft + Beinachse"_s, T::strength},
        {2, u"Intervalle"_s, u"6 × 800 m · Zone 4 · inkl. Ein-/Auslaufen"_s, T::quality},
        {3, u"Dauerlauf locker"_s, easy, T::base}, // followed by a hard day
        {4, u"Tempolauf"_s, u"3 × 10 min an der Schwelle"_s, T::quality},
        {5, u"Dauerlauf locker"_s, easy + add(u"A · Stützkraft"_s), T::base},
        {6, u"Dauerlauf locker"_s, easy, T::base}, // one circuit only beside a strength day
        {7, u"Long Run"_s, u"14 km · ganz locker"_s, T::long_},
    };
    EXPECT_EQ(week, expected);
}

TEST(GenerateWeek, ThreeDaysWithAdditionalSportsRotateWeekly) {
    // Sorted, the extra sports are Rennrad and Schwimmen. The single easy day takes the one at
    // week modulo 2, so 50 gives the bike and 51 the swim.
    PlanInputs inputs{.trainingDays = {2, 4, 6},
                      .extraSports = {u"Schwimmen"_s, u"Rennrad"_s},
                      .goal = u"Halbmarathon (21,1 km)"_s,
                      .longestRun = 6,
                      .sport = u"Laufen"_s,
                      .week = 50};
    const QString circuit = add(u"A · Stützkraft"_s);
    const Week even = generateWeek(inputs);
    const Week expected = {
        rest(1),
        {2, u"Fahrtspiel"_s, u"8 × 1 min zügig / 2 min ganz locker — spielerisch"_s, T::quality},
        rest(3),
        {4, u"Rad locker"_s, u"60–75 min · Zone 2"_s + circuit, T::base},
        rest(5),
        {6, u"Long Run"_s, u"5 km · ganz locker"_s, T::long_}, // 1.25 · 6 · 0.7 = 5.25
        rest(7),
    };
    EXPECT_EQ(even, expected);

    // Week 51 moves two rotations at once: the sport changes, and 51 / 3 = 17 leaves 1 modulo 4,
    // the second circuit variant.
    inputs.week = 51;
    EXPECT_EQ(generateWeek(inputs)[3],
              (PlannedDay{4, u"Schwimmen · Technik"_s,
                          u"30–40 min · Wasserlage, ruhige lange Züge"_s + add(u"B · Seitstabilität"_s), T::base}));
}

TEST(GenerateWeek, AdditionalSportsFillTheFirstEasyDaysInSortedRotation) {
    PlanInputs inputs{.trainingDays = {1, 2, 3, 4, 5, 6, 7},
                      .extraSports = {u"Yoga"_s, u"Schwimmen"_s, u"Laufen"_s},
                      .sport = u"Laufen"_s};
    // Easy days are Wednesday, Friday and Saturday; sorted: Laufen, Schwimmen, Yoga.
    const struct {
        // The week number shifts the start in the sorted list, modulo its length. Negative weeks
        // wrap as well: -1 starts at index 2, Yoga, and -3 is back at 0.
        int week;
        QStringList titles;
    } table[] = {
        {0, {u"Lauf locker"_s, u"Schwimmen · Technik"_s, u"Yoga"_s}},
        {1, {u"Schwimmen · Technik"_s, u"Yoga"_s, u"Lauf locker"_s}},
        {-1, {u"Yoga"_s, u"Lauf locker"_s, u"Schwimmen · Technik"_s}},
        {-3, {u"Lauf locker"_s, u"Schwimmen · Technik"_s, u"Yoga"_s}},
    };
    for (const auto &row : table) {
        inputs.week = row.week;
        const Week week = generateWeek(inputs);
        EXPECT_EQ((QStringList{week[2].title, week[4].title, week[5].title}), row.titles) << row.week;
    }

    // With five sports for three easy days, week 0 takes the first three in sorted order: Kanu,
    // Laufen, Rudern. The other two do not appear in this week.
    inputs.extraSports = {u"Kanu"_s, u"Yoga"_s, u"Schwimmen"_s, u"Laufen"_s, u"Rudern"_s};
    inputs.week = 0;
    const Week week = generateWeek(inputs);
    EXPECT_EQ((QStringList{week[2].title, week[4].title, week[5].title}),
              (QStringList{u"Kanu"_s, u"Lauf locker"_s, u"Rudern"_s}));
    // No circuit is appended here, because Thursday is a hard day.
    EXPECT_EQ(week[2].detail, u"30–45 min · locker"_s);
}

TEST(GenerateWeek, TwoDaysHaveNeitherHardNorStrengthDay) {
    // Neither day is on the weekend, so Thursday, the later one, becomes the long day and Monday
    // stays easy.
    const Week week = generateWeek({.trainingDays = {1, 4}, .sport = u"Laufen"_s});
    EXPECT_EQ(week[0].type, T::base);
    EXPECT_EQ(week[3].type, T::long_);
    for (const PlannedDay &day : week)
        EXPECT_TRUE(day.type == T::base || day.type == T::long_ || day.type == T::rest) << day.day;
}

TEST(GenerateWeek, LongDayOnTheLastFreeWeekendDayElseTheLastTrainingDay) {
    // Sunday goes before Saturday when both are free. In the list 5, 1, 2 the last training day is
    // Friday: the latest weekday counts, not the last element.
    const std::pair<QList<int>, int> table[] = {
        {{1, 2, 3}, 3}, {{2, 4}, 4}, {{1, 6}, 6}, {{6, 7}, 7}, {{1, 3, 5, 6}, 6}, {{7}, 7}, {{5, 1, 2}, 5}};
    for (const auto &[days, longDay] : table)
        EXPECT_EQ(longDayOf(generateWeek({.trainingDays = days})), longDay);
}

TEST(GenerateWeek, HardDaysKeepTwoDaysFromTheLongDayAndEachOther) {
    // Quality candidates are two days (cyclically) from the long day; the second hard day
    // is at least two days after the first.
    const std::pair<QList<int>, QList<int>> table[] = {
        {{1, 2, 3, 4, 5, 6, 7}, {2, 4}}, // Monday neighbours Sunday
        {{1, 2, 3, 4, 5}, {1, 3}},       // long Friday
        {{1, 2, 3, 5, 6}, {1, 3}},
        {{2, 3, 5, 6, 7}, {2, 5}},
        {{3, 4, 5, 6, 7}, {3, 5}},
        {{1, 5, 6, 7}, {5}}, // four days: one hard day
        {{1, 6, 7}, {}},     // no candidate
        {{3, 7}, {}},        // two days: none
    };
    // Traced for 2, 3, 5, 6, 7: the long day is 7 and rules out 6. Day 2 is two days from it
    // across the week's end and becomes the first hard day; 3 is too close to 2, so 5 is the
    // second.
    for (const auto &[days, quality] : table) {
        const Week week = generateWeek({.trainingDays = days});
        QList<int> hard;
        for (const PlannedDay &day : week) {
            if (day.type == T::quality)
                hard.append(day.day);
        }
        EXPECT_EQ(hard, quality) << text(days);
    }
}

// Distance is counted here without wrapping around the week, unlike for hard days. For 2, 3, 4, 5,
// 7 the hard days are 2 and 4, and 3 is the first remaining day far enough from Sunday.
TEST(GenerateWeek, StrengthDayNeedsFiveDaysAndPlainDistanceFromTheLongDay) {
    const std::pair<QList<int>, int> table[] = {
        {{1, 2, 3, 4, 5, 6, 7}, 1}, // Sunday's cyclic neighbour, but six days away
        {{2, 3, 4, 5, 7}, 3},
        {{3, 4, 5, 6, 7}, 4},
        {{1, 2, 3, 4, 5}, 2},
        {{1, 2, 3, 7}, 0},    // four days: none
    };
    for (const auto &[days, strengthDay] : table) {
        const Week week = generateWeek({.trainingDays = days, .week = 3});
        // Zero stands for no strength day, as in the table, and also lets the loop notice a second
        // one.
        int found = 0;
        for (const PlannedDay &day : week) {
            if (day.type == T::strength) {
                EXPECT_EQ(found, 0) << "a second strength day";
                found = day.day;
                EXPECT_EQ(day.detail, u"35 min · Rumpf-Zirkel B · Seitstabilität + Beinachse"_s);
            }
        }
        EXPECT_EQ(found, strengthDay) << text(days);
    }
}

TEST(GenerateWeek, CoreCircuitsGoToEasyDaysNotBeforeHardDays) {
    // Four days, no strength day: up to two circuits; Monday leads into the hard Tuesday.
    const Week week = generateWeek({.trainingDays = {1, 2, 4, 7}, .sport = u"Laufen"_s, .week = 6});
    EXPECT_EQ(week[1].type, T::quality);
    EXPECT_EQ(week[0].detail, u"43 min · Zone 2"_s); // 50 · 0.85 = 42.5
    // Thursday is followed by a rest day and may take a circuit. Week 6 gives 6 / 3 = 2, the third
    // variant.
    EXPECT_EQ(week[3].detail, u"43 min · Zone 2"_s + add(u"C · Anti-Rotation"_s));
}

// The index is week / 3 modulo 4: week 11 gives 3, variant D, and week 49 gives 16, which is A
// again. The division truncates towards zero, so -2 still belongs to A, while -3 gives -1 and
// wraps to D.
TEST(CoreVariant, ChangesEveryThreeWeeksThroughFour) {
    const std::pair<int, QString> table[] = {
        {0, u"A · Stützkraft"_s},     {2, u"A · Stützkraft"_s},    {3, u"B · Seitstabilität"_s},
        {6, u"C · Anti-Rotation"_s},  {11, u"D · Hüftkette"_s},   {12, u"A · Stützkraft"_s},
        {49, u"A · Stützkraft"_s},    {-2, u"A · Stützkraft"_s},  {-3, u"D · Hüftkette"_s},
    };
    for (const auto &[week, variant] : table)
        EXPECT_EQ(coreVariant(week), variant) << week;
}

// Both inputs print 20 km, since 1.25 · 16 = 20 and 1.25 · 15.9 = 19.875 is rounded. The pace
// finish therefore has to depend on the longest run itself, not on the planned distance.
TEST(GenerateWeek, MarathonPaceFinishFromSixteenKilometres) {
    PlanInputs inputs{.trainingDays = {2, 3, 4, 5, 7}, .goal = u"Marathon (42,195 km)"_s, .sport = u"Laufen"_s};
    inputs.longestRun = 16;
    EXPECT_EQ(generateWeek(inputs)[6].detail, u"20 km · ganz locker + letzte 3 km Marathon-Pace"_s);
    inputs.longestRun = 15.9;
    EXPECT_EQ(generateWeek(inputs)[6].detail, u"20 km · ganz locker"_s);
}

TEST(GenerateWeek, TriathlonSecondHardDayAlternatesRunAndSwim) {
    PlanInputs inputs{.trainingDays = {1, 2, 3, 4, 5, 6, 7}, .sport = u"Triathlon"_s};
    // Odd weeks run and even weeks swim. The entry for -1 matters because -1 % 2 is -1 in C++, so
    // testing the remainder for 1 would miss it.
    const std::pair<int, QString> table[] = {
        {1, u"Tempolauf"_s}, {2, u"Schwimmen · Intervalle"_s}, {-1, u"Tempolauf"_s}, {0, u"Schwimmen · Intervalle"_s}};
    for (const auto &[weekNumber, title] : table) {
        inputs.week = weekNumber;
        const Week week = generateWeek(inputs);
        EXPECT_EQ(week[1].type, T::brick);
        EXPECT_EQ(week[3].title, title) << weekNumber;
    }
}

TEST(ApplyOverrides, ReplacesOnlyTheOverriddenDays) {
    const Week week = generateWeek({.trainingDays = {2, 3, 4, 5, 7}, .week = 49});
    const Week same = applyOverrides(week, {});
    // Equal data pointers prove that the list is still shared. constData does not detach, so the
    // check itself causes no copy.
    EXPECT_EQ(same.constData(), week.constData()); // the very list, not a copy

    const PlannedDay done{3, u"Erledigt: Kraft & Stabi"_s, QString(), T::rest};
    // The key is the weekday, not the index: 3 replaces week[2].
    const Week changed = applyOverrides(week, {{3, done}});
    ASSERT_EQ(changed.size(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(changed[i], i == 2 ? done : week[i]);
}

TEST(NextWorkout, FirstNonRestDayFromTodayWrappingAfterSunday) {
    const Week week = generateWeek({.trainingDays = {2, 4}});
    // Today counts if it is a training day, so 2 gives 2. From Friday on, the search passes Sunday
    // and reaches Tuesday of the same list.
    const std::pair<int, int> table[] = {{1, 2}, {2, 2}, {3, 4}, {4, 4}, {5, 2}, {7, 2}};
    for (const auto &[today, next] : table)
        EXPECT_EQ(nextWorkout(week, today).day, next) << today;
}

TEST(PlanInputs, TakesTheStateItemsAndTheWeekOfNow) {
    FixedClock clock(QDateTime(QDate(2026, 12, 10), QTime(8, 0)));
    Store store(std::nullopt);
    AppState state(store, clock, {});
    // Stored unsorted, and expected back in the same order: planInputsFrom passes the days on as
    // they are.
    state.trainingDays.set(makeShared<QList<int>>(QList<int>{6, 1}));
    state.demoProfile.set(DemoProfile::joris);
    state.duathlonSecond.set(u"Schwimmen"_s);
    state.userExtraSports.set(makeShared<QStringList>(QStringList{u"Yoga"_s}));
    state.userGoal.set(u"5 km"_s);
    state.userLongestRun.set(7.5);
    state.userSport.set(u"Duathlon"_s);

    const PlanInputs inputs = planInputsFrom(state, clock.now());
    EXPECT_EQ(inputs.trainingDays, (QList<int>{6, 1}));
    EXPECT_EQ(inputs.persona, DemoProfile::joris);
    EXPECT_EQ(inputs.duathlonSecond, u"Schwimmen"_s);
    EXPECT_EQ(inputs.extraSports, QStringList{u"Yoga"_s});
    EXPECT_EQ(inputs.goal, u"5 km"_s);
    EXPECT_EQ(inputs.longestRun, 7.5);
    EXPECT_EQ(inputs.sport, u"Duathlon"_s);
    EXPECT_EQ(inputs.week, currentWeekNumber(clock.now()));
    // Pins the number itself, which the comparison with currentWeekNumber alone would not. 10
    // December 2026 is 343 days, or 49 whole weeks, after 1 January, whereas its ISO week is 50.
    EXPECT_EQ(inputs.week, 49);
}

// With the slider at 0 km, a half-marathon plan once got a long run of 3 km beside imported
// 25-km and 9-km runs.
TEST(PlanInputs, TheLongestRunOfTheLastEightWeeksCountsWhereItIsLonger) {
    FixedClock clock(QDateTime(QDate(2026, 12, 10), QTime(8, 0)));
    Store store(std::nullopt);
    AppState state(store, clock, {});
    const auto outing = [&clock](const char *sport, int daysAgo, double km) {
        return ImportedActivity{u"x.fit"_s, QString::fromUtf8(sport), clock.now().addDays(-daysAgo), 120, 0, 0, km, {}};
    };
    // Eight weeks are 56 days, so the run 57 days ago lies just outside the window. The ride is
    // the longest outing of all and shows whether the sports are kept apart.
    state.importedActivities.set(makeShared<QList<ImportedActivity>>(
        QList{outing("laufen", 10, 25), outing("laufen", 3, 9), outing("laufen", 57, 30), outing("rad", 2, 90)}));
    const struct {
        std::optional<QString> sport;
        std::optional<double> set, planned;
    } cases[] = {
        {u"Laufen"_s, 0.0, 25.0},         // the 30 km lie nine weeks back, the ride is no run
        {u"Laufen"_s, 28.0, 28.0},        // set longer than any recent run
        {u"Triathlon"_s, std::nullopt, 25.0},
        {u"Rennrad"_s, 60.0, 90.0},       // a road cyclist's longest ride
        {std::nullopt, 5.0, 5.0},         // demo mode: the persona's week
    };
    // The cases share one state, so both items are set each time, empty values included; otherwise
    // a value would carry over from the case before.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sport.value_or(u"demo"_s).toStdString());
        state.userSport.set(c.sport);
        state.userLongestRun.set(c.set);
        EXPECT_EQ(planInputsFrom(state, clock.now()).longestRun, c.planned);
    }
}

} // namespace
} // namespace tw
