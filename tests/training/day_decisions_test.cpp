/*
 * Checks what becomes of a planned day that is ticked off or skipped: the activity booked, the
 * overrides for that day and perhaps the next, the minutes it counts for and the options offered
 * for skipping. Most tests are tables of a PlannedDay and the expected outcome. The functions that
 * make overrides take those set so far and return a map keyed by weekday, from 1 for Monday to 7
 * for Sunday. The minutes are read from the German detail text, which a skip also rewrites, so the
 * wording written by one function is input to another.
 */
#include "training/day_decisions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

// The detail gives metres but no minutes, so this day counts with the 55 minutes of its type.
const PlannedDay intervals{3, u"Intervalle"_s, u"6 × 800 m · Zone 4 · inkl. Ein-/Auslaufen"_s, WorkoutType::quality};
// On a Sunday, so that moving it to the next day has to wrap round to 1.
const PlannedDay longRunSunday{7, u"Langer Lauf"_s, u"90 min locker"_s, WorkoutType::long_};

// With an empty detail the type decides the minutes: 150 for the long ride, 75 for the brick, 50
// for a base day. A title that names no sport, such as Intervalle, is booked as running. In the
// last case the 30 minutes of the short version are booked and not the 60 of the original.
TEST(DayDecisionsTest, DoneBooksThePlannedMinutesUnderTheSportOfTheTitle) {
    struct Case {
        PlannedDay day;
        const char *sport;
        int minutes;
    } cases[] = {
        {intervals, "laufen", 55},
        {{6, u"Lange Ausfahrt"_s, {}, WorkoutType::long_}, "rad", 150},
        {{6, u"Koppeleinheit"_s, {}, WorkoutType::brick}, "laufen", 75},
        {{2, u"Schwimmtechnik"_s, {}, WorkoutType::base}, "schwimmen", 50},
        {{2, u"Radfahren locker"_s, {}, WorkoutType::base}, "rad", 50},
        {longRunSunday, "laufen", 90},
        {{2, u"Rad locker"_s, u"Kurzversion 30 min: 60 min · Zone 2 — Umfang halbiert, Reiz bleibt"_s, WorkoutType::base},
         "rad", 30},
    };
    // This date is a Wednesday, while most cases are planned for other weekdays: startedAt is the
    // moment passed in, whatever day the plan names.
    const QDateTime now(QDate(2026, 12, 16), QTime(18, 5));
    for (const Case &c : cases) {
        const ImportedActivity a = doneActivity(c.day, now);
        EXPECT_EQ(a.sport, QString::fromUtf8(c.sport)) << c.day.title.toStdString();
        EXPECT_EQ(a.minutes, c.minutes) << c.day.title.toStdString();
        EXPECT_EQ(a.source, u"Manuell erfasst"_s);
        EXPECT_EQ(a.startedAt, now);
        // Ticking a day off brings no measurements, so distance, heart rate and series stay zero
        // or empty.
        EXPECT_EQ(a.km, 0.0);
        EXPECT_EQ(a.avgHr, 0);
        EXPECT_TRUE(a.hrSeries.isEmpty());
    }
}

TEST(DayDecisionsTest, DoneTurnsTheDayIntoRestAndKeepsOtherOverrides) {
    const PlannedDay other{1, u"Pause"_s, u"x"_s, WorkoutType::rest};
    // Starts with an override for Monday, which must come through unchanged beside the new one for
    // Wednesday.
    const auto overrides = overridesAfterDone({{1, other}}, intervals);
    EXPECT_EQ(overrides.value(1), other);
    EXPECT_EQ(overrides.value(3), (PlannedDay{3, u"Erledigt: Intervalle"_s,
                                              u"Stark. 6 × 800 m · Zone 4 · inkl. Ein-/Auslaufen"_s,
                                              WorkoutType::rest}));
}

// Alcohol is left to a test of its own, as it can change two days. The 28 minutes for lack of time
// are half of the 55 that a quality day counts for, 27.5, rounded up.
TEST(DayDecisionsTest, EachSkipReasonSetsItsOverride) {
    struct Case {
        SkipReason reason;
        PlannedDay expected;
    } cases[] = {
        {SkipReason::unwell, {3, u"Pause"_s, u"Kein Training bis symptomfrei — gute Besserung"_s, WorkoutType::rest}},
        {SkipReason::injured,
         {3, u"Pause"_s, u"Kein Training — bei anhaltenden Beschwerden ärztlich abklären"_s, WorkoutType::rest}},
        {SkipReason::badSleep,
         {3, u"Recovery"_s, u"30 min ganz locker — der Schlaf hat Vorrang"_s, WorkoutType::base}},
        {SkipReason::noTime,
         {3, u"Intervalle"_s,
          u"Kurzversion 28 min: 6 × 800 m · Zone 4 · inkl. Ein-/Auslaufen — Umfang halbiert, Reiz bleibt"_s,
          WorkoutType::quality}},
        {SkipReason::noMotivation,
         {3, u"Intervalle"_s,
          u"6 × 800 m · Zone 4 · inkl. Ein-/Auslaufen · 10-Minuten-Deal: locker starten, nach 10 min entscheiden"_s,
          WorkoutType::quality}},
    };
    for (const Case &c : cases) {
        // Day 4 follows day 3 and is a training day, so a moved workout would have a place to go;
        // the size of 1 shows that none of these reasons moves it.
        const auto overrides = overridesAfterSkip({}, intervals, c.reason, {1, 3, 4, 6});
        EXPECT_EQ(overrides.size(), 1);
        EXPECT_EQ(overrides.value(3), c.expected) << c.expected.detail.toStdString();
    }
}

// Parts joined by a plus are added, 60 + 15 = 75 and 40 + 12 = 52, and a range counts with its
// upper end. "3 × 10 min" is no total and leaves the type's 55. A part without minutes, such as
// the 800 m swim, makes the whole day fall back to its type: 75 for a brick, not the 15 of the
// run.
TEST(DayDecisionsTest, PlannedMinutesComeFromTheDetailElseTheType) {
    const struct {
        PlannedDay day;
        int minutes;
    } cases[] = {
        {{2, u"Dauerlauf locker"_s, u"43 min · Zone 2"_s, WorkoutType::base}, 43},
        {longRunSunday, 90},
        {{6, u"Lange Ausfahrt"_s, u"Rad 150 min · Zone 2"_s, WorkoutType::long_}, 150},
        {{6, u"Koppeln"_s, u"Rad 60 min Zone 2 + Lauf 15 min flott"_s, WorkoutType::brick}, 75},
        {{1, u"Schwimmen"_s, u"30–40 min · Wasserlage, ruhige lange Züge"_s, WorkoutType::base}, 40},
        {{4, u"Lauf locker"_s, u"40 min · Zone 2 + Rumpf-Zirkel A · Stützkraft (12 min)"_s, WorkoutType::base}, 52},
        {{4, u"Tempolauf"_s, u"3 × 10 min an der Schwelle"_s, WorkoutType::quality}, 55}, // no total stated
        {intervals, 55},
        {{6, u"Koppeln"_s, u"Schwimmen 800 m zügig + Lauf 15 min flott"_s, WorkoutType::brick}, 75},
        {{2, u"Dauerlauf locker"_s, u"Kurzversion 22 min: 43 min · Zone 2 — Umfang halbiert"_s, WorkoutType::base}, 22},
        // The short version's minutes, not added to the original's second part.
        {{6, u"Koppeln"_s, u"Kurzversion 38 min: Rad 60 min Zone 2 + Lauf 15 min flott — Umfang halbiert, Reiz bleibt"_s,
          WorkoutType::brick},
         38},
        // What a stored detail says is held to a minute and a day.
        {{2, u"Lauf"_s, u"Kurzversion 0 min: 1 min — Umfang halbiert, Reiz bleibt"_s, WorkoutType::base}, 1},
        {{2, u"Lauf"_s, u"Kurzversion 99999999999999999999 min: x"_s, WorkoutType::base}, 1},
        {{2, u"Lauf"_s, u"99999999999 min + 99999999999 min"_s, WorkoutType::base}, 1440},
    };
    // The twenty-digit number is too large for 64 bits and ends at the lower limit of 1. The
    // eleven-digit ones fit into 64 bits but not into 32, and their sum is cut to 1440.
    for (const auto &c : cases)
        EXPECT_EQ(plannedMinutes(c.day), c.minutes) << c.day.detail.toStdString();
}

// Halves are rounded up: 43 gives 22 and 3 gives 2. One minute stays one, since 0.5 rounds to 1,
// and its sentence needs the singular "Minute".
TEST(DayDecisionsTest, NoTimeHalvesTheRealMinutesAndNeverLengthens) {
    const struct {
        PlannedDay day;
        const char *detailStart, *consequence;
    } cases[] = {
        {{2, u"Dauerlauf locker"_s, u"43 min · Zone 2"_s, WorkoutType::base}, "Kurzversion 22 min: 43 min · Zone 2",
         "Kurzversion mit gleichem Reiz — 22 statt 43 Minuten."},
        {longRunSunday, "Kurzversion 45 min: 90 min locker", "Kurzversion mit gleichem Reiz — 45 statt 90 Minuten."},
        {{3, u"Kurz"_s, u"3 min · Test"_s, WorkoutType::base}, "Kurzversion 2 min: 3 min · Test",
         "Kurzversion mit gleichem Reiz — 2 statt 3 Minuten."},
        {{3, u"Kurz"_s, u"1 min · Test"_s, WorkoutType::base}, "Kurzversion 1 min: 1 min · Test",
         "Kurzversion mit gleichem Reiz — 1 statt 1 Minute."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.day.detail.toStdString());
        const PlannedDay shortened = overridesAfterSkip({}, c.day, SkipReason::noTime, {}).value(c.day.day);
        EXPECT_TRUE(shortened.detail.startsWith(QString::fromUtf8(c.detailStart))) << shortened.detail.toStdString();
        // Reads the minutes back out of the shortened detail, so the "Kurzversion N min:" that
        // overridesAfterSkip() writes must stay in a form that plannedMinutes() understands.
        EXPECT_LE(plannedMinutes(shortened), plannedMinutes(c.day));
        // Entry 4, counted from 0, is "Keine Zeit"; the order is fixed by the last test in this
        // suite.
        EXPECT_EQ(skipOptions(c.day)[4].consequence, QString::fromUtf8(c.consequence));
    }
}

TEST(DayDecisionsTest, AlcoholMovesAHardWorkoutToTheNextTrainingDayWrappingAfterSunday) {
    // Monday is in the list, so the run moves there with its title and type kept and a note added
    // to its detail, while Sunday itself becomes an easy base day.
    const auto moved = overridesAfterSkip({}, longRunSunday, SkipReason::alcohol, {1, 3, 5, 7});
    EXPECT_EQ(moved.value(7),
              (PlannedDay{7, u"Recovery"_s, u"30 min ganz locker — heute zählt Regeneration"_s, WorkoutType::base}));
    EXPECT_EQ(moved.value(1), (PlannedDay{1, u"Langer Lauf"_s, u"90 min locker — von gestern verschoben"_s,
                                          WorkoutType::long_}));

    // Monday is no training day: nothing moves.
    EXPECT_FALSE(overridesAfterSkip({}, longRunSunday, SkipReason::alcohol, {3, 5, 7}).contains(1));
    // A base day only turns into recovery.
    const PlannedDay base{2, u"Grundlage"_s, u"45 min"_s, WorkoutType::base};
    // Day 3 is a training day here, so it is the type of the workout and not the calendar that
    // keeps it from moving.
    EXPECT_EQ(overridesAfterSkip({}, base, SkipReason::alcohol, {1, 2, 3}).keys(), QList<int>{2});
}

TEST(DayDecisionsTest, SkipOptionsInDialogOrder) {
    QStringList labels;
    for (const SkipOption &o : skipOptions(longRunSunday))
        labels << o.label;
    // The order matters to callers that pick an option by its index, as the test for lack of time
    // does.
    EXPECT_EQ(labels, (QStringList{u"Schlecht geschlafen"_s, u"Gestern Alkohol"_s, u"Angeschlagen"_s, u"Verletzt"_s,
                                   u"Keine Zeit"_s, u"Keine Lust"_s}));
}

} // namespace
} // namespace tw
