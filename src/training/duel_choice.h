#pragma once

#include "core/records/imported_activity.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace tw {

// The sport keys with at least two activities, in the order "laufen", "rad", "schwimmen":
// the duels an athlete's own history offers.
QStringList duelSports(const QList<ImportedActivity> &activities);

// The sport of the newest activity among duelSports; absent when there is none.
std::optional<QString> newestDuelSport(const QList<ImportedActivity> &activities);

// The activities of one sport, newest first.
QList<ImportedActivity> duelCandidates(const QList<ImportedActivity> &activities, const QString &sport);

// A's partner among newest-first candidates of one sport: of the earlier ones, the nearest in
// time within ±15 % of A's distance, else the one nearest in distance. Absent when none is earlier.
std::optional<qsizetype> duelPartner(const QList<ImportedActivity> &candidates, qsizetype a);

// "Ø Tempo" for rides, shown in km/h; "Ø Pace" for every other sport.
QString paceRowLabel(const QString &sport);

enum class DuelSide { a, b };
// The side that ran at the lower heart rate; absent unless both have one (0 = none) and they differ.
std::optional<DuelSide> lowerHeartRate(int avgHrA, int avgHrB);

} // namespace tw
