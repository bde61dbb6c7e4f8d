/*
 * Checks the inspect tool's `week` command against the planner it prints from. The same inputs go
 * once through the command line and once straight into generateWeek, and the seven days must match
 * field by field. The other tests cover an empty choice of days and flags that cannot be read,
 * told apart by exit code and by which output stream is filled.
 */
#include "core/json.h"
#include "inspect_run.h"
#include "training/planner.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using namespace Qt::StringLiterals;

test::InspectRun inspectWeek(const QStringList &flags) { return test::runInspect(QStringList{u"week"_s} + flags); }

// The companion prints what the planner itself returns for the same inputs.
TEST(InspectWeek, PrintsTheGeneratedWeekAsOneJsonArray) {
    // The persona and the second duathlon sport are not passed to generateWeek below, so here they
    // must not alter the printed week.
    const auto run = inspectWeek({u"--days"_s, u"2,3,4,5,7"_s, u"--sport"_s, u"Laufen"_s, u"--goal"_s, u"10 km"_s,
                              u"--longest"_s, u"12"_s, u"--persona"_s, u"ilvana"_s, u"--duathlon-second"_s,
                              u"Rad"_s, u"--extras"_s, u"Schwimmen,Rennrad"_s, u"--week"_s, u"49"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A single newline means the whole array sits on one line.
    ASSERT_EQ(run.out.count('\n'), 1);
    const Json days = parseJson(run.out.toStdString());
    const Week week = generateWeek({.trainingDays = {2, 3, 4, 5, 7},
                                    .extraSports = {u"Schwimmen"_s, u"Rennrad"_s},
                                    .goal = u"10 km"_s,
                                    .longestRun = 12,
                                    .sport = u"Laufen"_s,
                                    .week = 49});
    ASSERT_TRUE(days.is_array());
    ASSERT_EQ(days.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        // Days are numbered 1 to 7 in the output, while `week` is indexed from 0.
        const Json expected{{"day", i + 1},
                            {"title", toStd(week[i].title)},
                            {"detail", toStd(week[i].detail)},
                            {"type", toStd(workoutTypeName(week[i].type))}};
        EXPECT_EQ(days[i], expected);
    }
    // Literal values as well, since the comparison above would still pass if the planner itself
    // changed: with a longest run of 12 km, Sunday in week 49 is 14 km.
    EXPECT_EQ(days[6]["type"], "long");
    EXPECT_EQ(days[6]["detail"], "14 km · ganz locker");
}

TEST(InspectWeek, WithoutDaysEveryDayRests) {
    // An empty list is a valid choice and not a usage error; the result still has all seven days.
    const auto run = inspectWeek({u"--days"_s, u""_s, u"--persona"_s, u"joris"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const Json days = parseJson(run.out.toStdString());
    ASSERT_EQ(days.size(), 7u);
    for (const Json &day : days)
        EXPECT_EQ(day["detail"], "Kein Trainingstag gewählt");
}

TEST(InspectWeek, FlagsThatDoNotReadShowTheUsage) {
    // A day beyond 7, a day name, an unknown persona, words where numbers belong, an unknown flag,
    // and a flag without its value.
    const QStringList table[] = {
        {u"--days"_s, u"2,8"_s},    {u"--days"_s, u"Mo"_s},      {u"--persona"_s, u"anna"_s},
        {u"--week"_s, u"zwei"_s},   {u"--longest"_s, u"viel"_s}, {u"--colour"_s, u"rot"_s},
        {u"--sport"_s},
    };
    for (const QStringList &flags : table) {
        const auto run = inspectWeek(flags);
        EXPECT_EQ(run.exitCode, 2) << flags.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains("usage"));
        EXPECT_TRUE(run.out.isEmpty());
    }
}

} // namespace
} // namespace tw
