/*
 * Checks how choosing a sport, a second discipline or a goal changes the related items of an
 * AppState. Goal and score belong together: a goal the new choice does not offer is cleared along
 * with its score, and a new goal is scored at once. Each case starts from a fresh ProfileFixture,
 * sets the profile directly, calls one chooser and reads the state back.
 */
#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "training/profile_choices.h"
#include "training/realism_score.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

const QString duathlonSprint = u"Duathlon Sprint (5 km Lauf · 20 km Rad · 2,5 km Lauf)"_s;
const QString aquathlonShort = u"Aquathlon Kurz (0,5 km Schwimmen · 2,5 km Lauf)"_s;

// The member order matters: state is built from store and clock, so both have to be declared
// before it.
struct ProfileFixture {
    FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(7, 30))};
    Store store{std::nullopt};
    AppState state{store, clock, {}};

    void profile(const QString &sport, const QString &goal, const QString &second = u"Rad"_s) {
        state.userSport.set(sport);
        state.duathlonSecond.set(second);
        state.userGoal.set(goal);
        // 61 is a marker: chooseSport and chooseDuathlonSecond must either leave it as it is or
        // clear it.
        state.userScore.set(61);
    }
};

TEST(ProfileChoices, SportChangeKeepsOnlyAGoalTheNewSportOffers) {
    const struct {
        QString sport, goal, second, chosen;
        // Goal and score share this flag, since neither may outlive the other. Choosing Laufen
        // again keeps its goal; the aquathlon is kept because Schwimmen is still the second
        // discipline.
        bool kept;
    } cases[] = {
        {u"Laufen"_s, u"10 km"_s, u"Rad"_s, u"Rennrad"_s, false},
        {u"Laufen"_s, u"10 km"_s, u"Rad"_s, u"Laufen"_s, true},
        {u"Duathlon"_s, duathlonSprint, u"Rad"_s, u"Duathlon"_s, true},
        {u"Duathlon"_s, aquathlonShort, u"Schwimmen"_s, u"Duathlon"_s, true},
        {u"Rennrad"_s, u"Granfondo (150+ km)"_s, u"Rad"_s, u"Triathlon"_s, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sport.toStdString() + " → " + c.chosen.toStdString());
        ProfileFixture f;
        f.profile(c.sport, c.goal, c.second);
        chooseSport(f.state, c.chosen);
        EXPECT_EQ(f.state.userSport(), c.chosen);
        EXPECT_EQ(f.state.userGoal(), c.kept ? std::optional(c.goal) : std::nullopt);
        EXPECT_EQ(f.state.userScore(), c.kept ? std::optional(61) : std::nullopt);
    }
    // With no goal set, a change of sport must not bring one in.
    ProfileFixture noGoal;
    chooseSport(noGoal.state, u"Triathlon"_s);
    EXPECT_EQ(noGoal.state.userGoal(), std::nullopt);
}

TEST(ProfileChoices, SecondDisciplineEmptiesTheExtrasAndKeepsOnlyItsOwnGoals) {
    const struct {
        QString goal, second;
        bool kept;
    } cases[] = {{duathlonSprint, u"Rad"_s, true},
                 {duathlonSprint, u"Schwimmen"_s, false},
                 {aquathlonShort, u"Schwimmen"_s, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.goal.toStdString() + " / " + c.second.toStdString());
        ProfileFixture f;
        // The second discipline starts as Rad, so the first row chooses what is already set. The
        // third keeps the aquathlon because the goal is judged by the newly chosen Schwimmen, not
        // by the Rad before it.
        f.profile(u"Duathlon"_s, c.goal);
        f.state.userExtraSports.set(makeShared<QStringList>(QStringList{u"Schwimmen"_s}));
        chooseDuathlonSecond(f.state, c.second);
        EXPECT_EQ(f.state.duathlonSecond(), c.second);
        EXPECT_TRUE(f.state.userExtraSports()->isEmpty()) << "also when the discipline stays";
        EXPECT_EQ(f.state.userGoal().has_value(), c.kept);
        EXPECT_EQ(f.state.userScore().has_value(), c.kept);
    }
}

TEST(ProfileChoices, ANewGoalIsScoredWithDaysAndLongestRun) {
    ProfileFixture f;
    f.state.learnedScoreFactors.set(makeShared<QMap<QString, QList<double>>>(
        QMap<QString, QList<double>>{{u"Halbmarathon (21,1 km)"_s, {2, 3}}}));
    // Refers into the map the state holds, so the learned factors must not be set again while it
    // is in use.
    const auto &learned = *f.state.learnedScoreFactors();
    const QString half = u"Halbmarathon (21,1 km)"_s;

    f.state.trainingDays.set(makeShared<QList<int>>());
    chooseGoal(f.state, half); // no training days, no longest run
    EXPECT_EQ(f.state.userGoal(), half);
    // An empty day list counts as 0 days, and a missing longest run is scored as 10.
    EXPECT_EQ(f.state.userScore(), realismScore(0, half, 10, learned));

    f.state.trainingDays.set(makeShared<QList<int>>(QList<int>{1, 3, 5, 6}));
    f.state.userLongestRun.set(18.5);
    chooseGoal(f.state, half);
    EXPECT_EQ(f.state.userScore(), realismScore(4, half, 18.5, learned));
    // Without this, a chooser that ignored days and longest run could still pass.
    EXPECT_NE(realismScore(4, half, 18.5, learned), realismScore(0, half, 10, learned)) << "the cases must differ";
}

} // namespace
} // namespace tw
