/*
 * Checks how realistic a training goal is rated for given training days and kilometres, and which
 * goals and extra sports are offered for a sport. Each test walks a table of inputs and expected
 * results, so a failing row reports itself and the others still run. Goals travel as their German
 * display texts: the catalogue tests expect the same strings that the score tests feed in, so
 * changing a single character can move a goal to another score row.
 */
#include "training/goal_catalogue.h"
#include "training/realism_score.h"

#include <gtest/gtest.h>

#include <limits>

namespace tw {
namespace {

using namespace Qt::StringLiterals;
using Learned = QMap<QString, QList<double>>;

// These texts are named because the score tests and the catalogue tests both use them; other goals
// are written out in place. The spelling has to match exactly, decimal comma and middle dot
// included.
const QString aquathlonShort = u"Aquathlon Kurz (0,5 km Schwimmen · 2,5 km Lauf)"_s;
const QString aquathlonStandard = u"Aquathlon Standard (1 km Schwimmen · 5 km Lauf)"_s;
const QString aquathlonLong = u"Aquathlon Lang (2 km Schwimmen · 10 km Lauf)"_s;
const QString duathlonSprint = u"Duathlon Sprint (5 km Lauf · 20 km Rad · 2,5 km Lauf)"_s;
const QString duathlonStandard = u"Duathlon Standard (10 km Lauf · 40 km Rad · 5 km Lauf)"_s;
const QString duathlonMiddle = u"Duathlon Mitteldistanz (10 km Lauf · 60 km Rad · 10 km Lauf)"_s;
const QString duathlonLong = u"Duathlon Langdistanz (10 km Lauf · 150 km Rad · 30 km Lauf)"_s;
const QString triathlonLong = u"Langdistanz (3,8 / 180 / 42,2 km)"_s;

// Inputs and expected result of one call. realismScore takes the days before the goal, so the
// fields are not in argument order.
struct ScoreCase {
    QString goal;
    int days;
    // A double, so that rows can also pass infinity and NaN.
    double km;
    int score;
};

// One case per row in table order, each with inputs where the rows it could be confused
// with give another score; then bounds, rounding and goals that no row names.
TEST(RealismScore, BuiltInRowsInOrder) {
    // The rows fit a weighted sum of days and km, rounded and then held to 5 to 96. For "5 km"
    // both factors are 8: 3 days and 5 km give 24 + 40 = 64. The last row uses 8 and 4, so "5 km "
    // gives 24 + 20 = 44. Halves go up, where rounding to even would turn 46.5 into 46. The FTP
    // row has to leave km out altogether, because infinity times a zero factor is NaN, not 0.
    const ScoreCase cases[] = {
        {u"5 km"_s, 3, 5, 64},
        {u"10 km"_s, 5, 10, 90},
        {u"Halbmarathon (21,1 km)"_s, 4, 12, 69},   // 68.8; the marathon row gives 50
        {u"Marathon (42,195 km)"_s, 4, 10, 46},
        {u"100 km souverän fahren"_s, 3, 20, 76},
        {u"Granfondo (150+ km)"_s, 3, 20, 61},
        {u"Schneller werden (FTP)"_s, 3, 10, 60},
        {u"Schneller werden (FTP)"_s, 3, 0, 60},
        {u"Schneller werden (FTP)"_s, 3, 500, 60},
        {u"Schneller werden (FTP)"_s, 3, std::numeric_limits<double>::infinity(), 60},
        {aquathlonShort, 3, 5, 54},                   // the aquathlon row gives 48
        {aquathlonLong, 3, 10, 59},                   // the aquathlon row gives 72
        {aquathlonStandard, 3, 10, 72},
        {duathlonSprint, 3, 10, 66},                  // the duathlon row gives 57
        {duathlonMiddle, 4, 15, 66},                  // the duathlon row gives 82
        {duathlonLong, 4, 15, 49},                    // 48.5; the triathlon row gives 46
        {u"Sprintdistanz (0,75 / 20 / 5 km)"_s, 3, 5, 47}, // 46.5 rounds up
        {u"Olympische Distanz (1,5 / 40 / 10 km)"_s, 4, 10, 60}, // not the "10 km" row (82)
        {u"Mitteldistanz 70.3 (1,9 / 90 / 21,1 km)"_s, 4, 15, 59}, // 58.5
        {triathlonLong, 4, 15, 46},                   // 45.5
        {duathlonStandard, 4, 10, 64},                // the duathlon row
        {u""_s, 3, 10, 64},                           // no goal
        {u"halbmarathon (21,1 km)"_s, 4, 10, 72},     // matching is case-sensitive
        {u"5 km "_s, 3, 5, 44},                       // "is" needs equality: the last row
        {u"Ultratrail"_s, 2, 30, 96},                 // 136 clamped
        {u"5 km"_s, 7, 20, 96},                       // 216 clamped
        {triathlonLong, 1, 0, 5},                     // the lower bound
        {u"5 km"_s, 0, 0, 5},
        {u"Ultratrail"_s, 3, std::numeric_limits<double>::quiet_NaN(), 5},
    };
    for (const ScoreCase &c : cases)
        EXPECT_EQ(realismScore(c.days, c.goal, c.km, {}), c.score)
            << c.goal.toStdString() << ' ' << c.days << ' ' << c.km;
}

TEST(RealismScore, LearnedFactorsForExactlyTheGoal) {
    // The first number multiplies the km and the second the days: 4 × 10 + 9 × 5 = 85. Swapped,
    // they would give 110.
    const Learned learned{{u"10 km"_s, {4, 9}}, {triathlonLong, {0.5, 0}}};
    // Learned scores stay within 15 to 92, a tighter range than the built-in one. For the long
    // triathlon 0.5 × 5 + 0 × 2 = 2.5 still comes out as 15. The trailing space in "10 km " misses
    // the learned entry, leaving 8 × 5 + 4 × 10 = 80.
    const ScoreCase cases[] = {
        {u"10 km"_s, 5, 10, 85},
        {u"10 km"_s, 10, 20, 92},                 // 170 clamped
        {triathlonLong, 1, 0, 15},                // 0 raised to the learned lower bound
        {triathlonLong, 2, 5, 15},
        {u"5 km"_s, 3, 5, 64},                    // no entry: built-in row
        {u"10 km "_s, 5, 10, 80},                 // no exact entry: the last row
    };
    for (const ScoreCase &c : cases)
        EXPECT_EQ(realismScore(c.days, c.goal, c.km, learned), c.score) << c.goal.toStdString();
}

TEST(GoalCatalogue, SportsInOfferOrder) {
    // Lists compare element by element, so the order counts as well as the names.
    EXPECT_EQ(sportNames(), (QStringList{u"Laufen"_s, u"Rennrad"_s, u"Triathlon"_s, u"Duathlon"_s}));
}

// For Duathlon the second discipline decides: exactly "Schwimmen" gives the aquathlon goals, while
// "Rad", "Laufen" and "schwimmen" give the duathlon ones. An unknown, empty or lower-case sport
// falls back to the running goals.
TEST(GoalCatalogue, GoalsPerSportAndSecondDiscipline) {
    const QStringList running{u"5 km"_s, u"10 km"_s, u"Halbmarathon (21,1 km)"_s, u"Marathon (42,195 km)"_s};
    const QStringList aquathlon{aquathlonShort, aquathlonStandard, aquathlonLong};
    const QStringList duathlon{duathlonSprint, duathlonStandard, duathlonMiddle, duathlonLong};
    struct Case {
        QString sport;
        QString second;
        QStringList goals;
    };
    const Case cases[] = {
        {u"Laufen"_s, u"Schwimmen"_s, running},
        {u"Rennrad"_s, u"Rad"_s,
         {u"100 km souverän fahren"_s, u"Granfondo (150+ km)"_s, u"Schneller werden (FTP)"_s}},
        {u"Triathlon"_s, u"Schwimmen"_s,
         {u"Sprintdistanz (0,75 / 20 / 5 km)"_s, u"Olympische Distanz (1,5 / 40 / 10 km)"_s,
          u"Mitteldistanz 70.3 (1,9 / 90 / 21,1 km)"_s, triathlonLong}},
        {u"Duathlon"_s, u"Schwimmen"_s, aquathlon},
        {u"Duathlon"_s, u"Rad"_s, duathlon},
        {u"Duathlon"_s, u"Laufen"_s, duathlon},
        {u"Duathlon"_s, u"schwimmen"_s, duathlon},
        {u"Schwimmen"_s, u"Schwimmen"_s, running},
        {u""_s, u"Rad"_s, running},
        {u"duathlon"_s, u"Schwimmen"_s, running},
    };
    for (const Case &c : cases)
        EXPECT_EQ(goalsForSport(c.sport, c.second), c.goals)
            << c.sport.toStdString() << '/' << c.second.toStdString();
    // The same lists can be asked for directly and must agree with goalsForSport.
    EXPECT_EQ(duathlonGoals(u"Schwimmen"_s), aquathlon);
    EXPECT_EQ(duathlonGoals(u"Rad"_s), duathlon);
}

// Disciplines that already belong to the main sport are not offered again: a duathlon with
// swimming leaves cycling, one with cycling leaves swimming, a triathlon leaves nothing. An
// unknown main sport gets an empty list here, not the running fallback of goalsForSport.
TEST(GoalCatalogue, ExtraSportsPerMainSport) {
    struct Case {
        QString sport;
        QString second;
        QStringList extras;
    };
    const Case cases[] = {
        {u"Laufen"_s, u"Schwimmen"_s, {u"Rennrad"_s, u"Schwimmen"_s}},
        {u"Rennrad"_s, u"Rad"_s, {u"Laufen"_s, u"Schwimmen"_s}},
        {u"Duathlon"_s, u"Schwimmen"_s, {u"Rennrad"_s}},
        {u"Duathlon"_s, u"Rad"_s, {u"Schwimmen"_s}},
        {u"Triathlon"_s, u"Rad"_s, {}},
        {u"Schwimmen"_s, u"Rad"_s, {}},
        {u""_s, u"Rad"_s, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(extraSportsFor(c.sport, c.second), c.extras)
            << c.sport.toStdString() << '/' << c.second.toStdString();
}

} // namespace
} // namespace tw
