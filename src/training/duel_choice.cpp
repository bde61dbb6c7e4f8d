/*
 * Chooses which past activities can be set against each other. duelSports finds the sports with
 * enough activities, newestDuelSport narrows them to one, duelCandidates lists that sport newest
 * first, and duelPartner searches such a list for an opponent. Nothing is stored between calls,
 * but duelPartner relies on the newest-first order, and its result is an index into the list it
 * was given.
 */
#include "training/duel_choice.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tw {

namespace {

const QStringList duelSportOrder{QStringLiteral("laufen"), QStringLiteral("rad"), QStringLiteral("schwimmen")};
constexpr double similarDistanceShare = 0.15;

bool similarDistance(double km, double reference) {
    return std::abs(km - reference) <= similarDistanceShare * reference;
}

} // namespace

QStringList duelSports(const QList<ImportedActivity> &activities) {
    QStringList sports;
    for (const QString &sport : duelSportOrder) {
        const auto count = std::count_if(activities.begin(), activities.end(),
                                         [&](const ImportedActivity &a) { return a.sport == sport; });
        if (count >= 2)
            sports.append(sport);
    }
    return sports;
}

std::optional<QString> newestDuelSport(const QList<ImportedActivity> &activities) {
    const QStringList sports = duelSports(activities);
    const ImportedActivity *newest = nullptr;
    for (const ImportedActivity &activity : activities)
        if (sports.contains(activity.sport) && (!newest || activity.startedAt > newest->startedAt))
            newest = &activity;
    if (!newest)
        return std::nullopt;
    return newest->sport;
}

QList<ImportedActivity> duelCandidates(const QList<ImportedActivity> &activities, const QString &sport) {
    QList<ImportedActivity> candidates;
    std::copy_if(activities.begin(), activities.end(), std::back_inserter(candidates),
                 [&](const ImportedActivity &a) { return a.sport == sport; });
    // Stable, so activities with the same start time keep their order from the input.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const ImportedActivity &x, const ImportedActivity &y) { return x.startedAt > y.startedAt; });
    return candidates;
}

std::optional<qsizetype> duelPartner(const QList<ImportedActivity> &candidates, qsizetype a) {
    // Rejects an index outside the list and also the last entry, which has nothing earlier to
    // meet.
    if (a < 0 || a + 1 >= candidates.size())
        return std::nullopt;
    const double reference = candidates[a].km;
    // Newest first, so the first similar one after A is the nearest in time.
    for (qsizetype i = a + 1; i < candidates.size(); ++i)
        if (similarDistance(candidates[i].km, reference))
            return i;
    // No similar distance was found. The strict comparison below leaves a tie with the more recent
    // activity: against 10 km, a 14 listed before a 6 wins.
    qsizetype nearest = a + 1;
    for (qsizetype i = a + 2; i < candidates.size(); ++i)
        if (std::abs(candidates[i].km - reference) < std::abs(candidates[nearest].km - reference))
            nearest = i;
    return nearest;
}

QString paceRowLabel(const QString &sport) {
    return sport == QLatin1String("rad") ? QStringLiteral("Ø Tempo") : QStringLiteral("Ø Pace");
}

std::optional<DuelSide> lowerHeartRate(int avgHrA, int avgHrB) {
    // Without this check a missing value of 0 would win as the lower heart rate.
    if (avgHrA <= 0 || avgHrB <= 0)
        return std::nullopt;
    if (avgHrA == avgHrB)
        return std::nullopt;
    return avgHrB < avgHrA ? DuelSide::b : DuelSide::a;
}

} // namespace tw
