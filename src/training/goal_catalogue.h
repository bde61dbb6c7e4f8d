#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tw {

// The profile's main sports in the order onboarding offers them.
QStringList sportNames();

// Goal texts offered for a sport: for "Duathlon" those of the second discipline,
// for any sport outside the catalogue the running goals.
QStringList goalsForSport(const QString &sport, const QString &duathlonSecond);

// "Schwimmen" gives the aquathlon goals, any other discipline the duathlon goals.
QStringList duathlonGoals(const QString &second);

// Sports that can be added to a main sport; empty for triathlon and unknown sports.
QStringList extraSportsFor(const QString &sport, const QString &duathlonSecond);

enum class LegSport { run, bike, swim };

// One discipline of a goal race and its distance.
struct RaceLeg {
    LegSport sport = LegSport::run;
    double metres = 0;

    bool operator==(const RaceLeg &) const = default;
};

// The legs of a goal race in race order; empty for the goals without a set distance (the
// cycling goals) and for texts outside the catalogue.
QList<RaceLeg> raceLegs(const QString &goal);

} // namespace tw
