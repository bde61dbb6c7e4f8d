/*
 * Checks generateWeek against rules instead of fixed plans: 128 day sets × 5 sports × 2 personas ×
 * 3 goals × 16 weeks make 61440 weeks. The nested loops build the inputs and a text naming the
 * combination, and checkWeek tests each result by itself. One pass over the seven days counts
 * long, strength and circuit days and collects the hard ones; limits and distances are judged
 * afterwards, when the long day is known.
 */
#include "training/planner.h"

#include "day_sets.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tw {
namespace {

using namespace Qt::StringLiterals;
using T = WorkoutType;

// Strength is left out: the distance rules below bind quality and brick days.
bool isHard(const PlannedDay &day) { return day.type == T::quality || day.type == T::brick; }

// Days apart on the week's circle: Sunday and Monday are neighbours.
int cyclicDistance(int a, int b) {
    // Days 1 and 7 give d = 6 and min(6, 1) = 1; days 2 and 6 give min(4, 3) = 3.
    const int d = std::abs(a - b);
    return std::min(d, 7 - d);
}

using test::daysOf;

// Structural rules that must hold for every profile, day set and week.
void checkWeek(const Week &week, const QList<int> &days, const std::string &where) {
    SCOPED_TRACE(where);
    // A failed ASSERT leaves just this function, before week[i] could run past a short list; the
    // caller has to ask HasFailure to stop its loops.
    ASSERT_EQ(week.size(), 7);
    QList<int> hard;
    int longDays = 0;
    int longDay = 0;
    int strengthDays = 0;
    int circuits = 0;
    for (int i = 0; i < 7; ++i) {
        const PlannedDay &day = week[i];
        EXPECT_EQ(day.day, i + 1);
        EXPECT_EQ(day.type == T::rest, !days.contains(day.day)) << day.day;
        EXPECT_FALSE(day.title.isEmpty());
        if (day.type == T::long_) {
            ++longDays;
            longDay = day.day;
        }
        if (isHard(day))
            hard.append(day.day);
        strengthDays += day.type == T::strength;
        // A circuit is recognised by the end of the detail text, so a new wording there must be
        // followed here or circuits stays 0.
        if (day.detail.endsWith(u" (12 min)"_s)) {
            ++circuits;
            EXPECT_EQ(day.type, T::base);
            // The modulo makes Sunday (i = 6) look at Monday, week[0].
            EXPECT_FALSE(isHard(week[(i + 1) % 7])) << "circuit before a hard day " << day.day;
        }
    }
    EXPECT_EQ(longDays, days.isEmpty() ? 0 : 1);
    EXPECT_LE(hard.size(), 2);
    for (const int a : hard) {
        EXPECT_GE(cyclicDistance(a, longDay), 2) << "hard day " << a << " beside the long day";
        for (const int b : hard) {
            // A day has distance 0 from itself and would fail the rule.
            if (a != b) {
                EXPECT_GE(cyclicDistance(a, b), 2) << "hard days " << a << " and " << b;
            }
        }
    }
    EXPECT_EQ(strengthDays, days.size() >= 5 ? 1 : 0);
    EXPECT_LE(circuits, strengthDays == 1 ? 1 : 2);
}

TEST(GenerateWeekProperties, EveryDaySetSportPersonaGoalAndWeek) {
    const std::optional<QString> sports[] = {std::nullopt, u"Laufen"_s, u"Rennrad"_s, u"Triathlon"_s,
                                             u"Duathlon"_s};
    const std::optional<QString> goals[] = {std::nullopt, u"Marathon (42,195 km)"_s,
                                            u"Mitteldistanz 70.3 (1,9 / 90 / 21,1 km)"_s};
    const QStringList extras[] = {{}, {u"Schwimmen"_s, u"Rennrad"_s, u"Yoga"_s}};
    for (int mask = 0; mask < 128; ++mask) {
        const QList<int> days = daysOf(mask);
        // The days go in backwards, so the rules are shown to hold without ascending input.
        QList<int> reversed = days;
        std::reverse(reversed.begin(), reversed.end());
        for (const auto &sport : sports) {
            for (const DemoProfile persona : {DemoProfile::joris, DemoProfile::ilvana}) {
                for (const auto &goal : goals) {
                    for (int week = -3; week <= 12; ++week) {
                        // Second discipline, extras and longest run follow from week and mask
                        // instead of adding loops. Negative weeks take part: -3 % 2 is -1, which
                        // still counts as true, and week -2 gives a longest run of -8.
                        const PlanInputs inputs{.trainingDays = reversed,
                                                .persona = persona,
                                                .duathlonSecond = week % 2 ? u"Schwimmen"_s : u"Rad"_s,
                                                .extraSports = extras[mask % 2],
                                                .goal = goal,
                                                .longestRun = week % 3 ? std::optional<double>(4.0 * week) : std::nullopt,
                                                .sport = sport,
                                                .week = week};
                        const std::string where = "days " + std::to_string(mask) + " sport " +
                                                  sport.value_or(u"-"_s).toStdString() + " persona " +
                                                  demoProfileName(persona).toStdString() + " goal " +
                                                  goal.value_or(u"-"_s).toStdString() + " week " +
                                                  std::to_string(week);
                        checkWeek(generateWeek(inputs), days, where);
                        if (::testing::Test::HasFailure())
                            return; // one counterexample is enough to read
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace tw
