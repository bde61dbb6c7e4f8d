#pragma once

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

} // namespace tw
