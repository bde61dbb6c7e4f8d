/*
 * Holds the goals offered for each sport and the race legs behind them. The goal text itself is
 * the key: goalsForSport hands the texts out, and raceLegs finds a text by exact match and returns
 * the entry at the same position in the matching leg table. Goal lists and leg tables must
 * therefore change together, and a reworded goal no longer matches a text saved earlier.
 */
#include "training/goal_catalogue.h"

namespace tw {

using namespace Qt::StringLiterals;

namespace {

// These names are both handed out and compared against, so a sport passed in must be spelled
// exactly like this.
const QString running = u"Laufen"_s;
const QString roadCycling = u"Rennrad"_s;
const QString triathlon = u"Triathlon"_s;
const QString duathlon = u"Duathlon"_s;
const QString swimming = u"Schwimmen"_s;

const QStringList runningGoals{u"5 km"_s, u"10 km"_s, u"Halbmarathon (21,1 km)"_s, u"Marathon (42,195 km)"_s};

// These goals have no leg table, so raceLegs finds nothing for them.
const QStringList roadCyclingGoals{u"100 km souverän fahren"_s, u"Granfondo (150+ km)"_s,
                                   u"Schneller werden (FTP)"_s};

const QStringList triathlonGoals{u"Sprintdistanz (0,75 / 20 / 5 km)"_s, u"Olympische Distanz (1,5 / 40 / 10 km)"_s,
                                 u"Mitteldistanz 70.3 (1,9 / 90 / 21,1 km)"_s,
                                 u"Langdistanz (3,8 / 180 / 42,2 km)"_s};

const QStringList aquathlonGoals{u"Aquathlon Kurz (0,5 km Schwimmen · 2,5 km Lauf)"_s,
                                 u"Aquathlon Standard (1 km Schwimmen · 5 km Lauf)"_s,
                                 u"Aquathlon Lang (2 km Schwimmen · 10 km Lauf)"_s};

const QStringList duathlonRaceGoals{u"Duathlon Sprint (5 km Lauf · 20 km Rad · 2,5 km Lauf)"_s,
                                    u"Duathlon Standard (10 km Lauf · 40 km Rad · 5 km Lauf)"_s,
                                    u"Duathlon Mitteldistanz (10 km Lauf · 60 km Rad · 10 km Lauf)"_s,
                                    u"Duathlon Langdistanz (10 km Lauf · 150 km Rad · 30 km Lauf)"_s};

constexpr RaceLeg run(double metres) { return {LegSport::run, metres}; }
constexpr RaceLeg bike(double metres) { return {LegSport::bike, metres}; }
constexpr RaceLeg swim(double metres) { return {LegSport::swim, metres}; }

// The legs use exact distances where the goal texts round: "21,1 km" stands for 21097.5 m and
// "42,2 km" for 42195 m.
constexpr double half = 21097.5;
constexpr double marathon = 42195;

// The legs of each goal, in the order of the goal lists above.
const QList<QList<RaceLeg>> runningLegs{{run(5000)}, {run(10000)}, {run(half)}, {run(marathon)}};
const QList<QList<RaceLeg>> triathlonLegs{{swim(750), bike(20000), run(5000)},
                                          {swim(1500), bike(40000), run(10000)},
                                          {swim(1900), bike(90000), run(half)},
                                          {swim(3800), bike(180000), run(marathon)}};
const QList<QList<RaceLeg>> aquathlonLegs{
    {swim(500), run(2500)}, {swim(1000), run(5000)}, {swim(2000), run(10000)}};
const QList<QList<RaceLeg>> duathlonLegs{{run(5000), bike(20000), run(2500)},
                                         {run(10000), bike(40000), run(5000)},
                                         {run(10000), bike(60000), run(10000)},
                                         {run(10000), bike(150000), run(30000)}};

} // namespace

QList<RaceLeg> raceLegs(const QString &goal) {
    // The pairs hold references, so no list is copied. Each goal list has to stand beside its own
    // leg table, which needs at least as many entries.
    const std::pair<const QStringList &, const QList<QList<RaceLeg>> &> tables[] = {
        {runningGoals, runningLegs},
        {triathlonGoals, triathlonLegs},
        {aquathlonGoals, aquathlonLegs},
        {duathlonRaceGoals, duathlonLegs}};
    // "Marathon (42,195 km)" is at index 3 of the running goals, so it gets entry 3 of
    // runningLegs, a single run of 42195 m. A text missing from one list gives -1, and the search
    // goes on to the next.
    for (const auto &[goals, legs] : tables)
        if (const qsizetype index = goals.indexOf(goal); index >= 0)
            return legs.at(index);
    return {};
}

// Swimming is left out because it occurs only as an additional sport or as the second discipline
// of a duathlon.
QStringList sportNames() { return {running, roadCycling, triathlon, duathlon}; }

QStringList duathlonGoals(const QString &second) { return second == swimming ? aquathlonGoals : duathlonRaceGoals; }

// The second discipline matters only for a duathlon; the other sports ignore it.
QStringList goalsForSport(const QString &sport, const QString &duathlonSecond) {
    if (sport == duathlon)
        return duathlonGoals(duathlonSecond);
    if (sport == roadCycling)
        return roadCyclingGoals;
    if (sport == triathlon)
        return triathlonGoals;
    return runningGoals;
}

QStringList extraSportsFor(const QString &sport, const QString &duathlonSecond) {
    if (sport == running)
        return {roadCycling, swimming};
    if (sport == roadCycling)
        return {running, swimming};
    // Offers the one discipline the pair lacks: cycling when the second is swimming, otherwise
    // swimming.
    if (sport == duathlon)
        return {duathlonSecond == swimming ? roadCycling : swimming};
    return {};
}

} // namespace tw
