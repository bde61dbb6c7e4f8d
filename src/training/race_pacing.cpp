/*
 * Works out a pacing plan for a goal race. The goal's legs come from raceLegs, each run leg is
 * predicted from the athlete's bests, and legPlan adds a safe and an ambitious time. The run plans
 * are all or nothing: if one leg cannot be predicted, the result names a distance to run first
 * instead.
 */
#include "training/race_pacing.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

// A predicted 3000 s becomes 3120 s safe and 2910 s ambitious.
constexpr double safeMargin = 1.04;
constexpr double ambitiousMargin = 0.97;
// The unlock run is never asked to be longer than this: a 5 km best predicts every goal.
constexpr double longestUnlockMetres = 5000;

int scaled(int seconds, double factor) { return static_cast<int>(std::lround(seconds * factor)); }

RunLegPlan legPlan(const RacePrediction &prediction) {
    return {prediction, scaled(prediction.seconds, safeMargin), scaled(prediction.seconds, ambitiousMargin),
            prediction.metres / 3, prediction.metres * 2 / 3};
}

// The longest kept distance below the shortest run leg, at most 5 km.
std::optional<double> unlockFor(const QList<RaceLeg> &runLegs) {
    // Needs at least one run leg; racePacing returns earlier without any.
    const double shortest = std::ranges::min(runLegs, {}, &RaceLeg::metres).metres;
    std::optional<double> unlock;
    // Each match overwrites the one before, so the longest is left, as the distances ascend.
    for (const double metres : bestDistanceMetres)
        if (metres < shortest && metres <= longestUnlockMetres)
            unlock = metres;
    return unlock;
}

} // namespace

RacePacing racePacing(const QString &goal, const AllTimeBests &bests, const QStringList &stock) {
    RacePacing pacing;
    pacing.legs = raceLegs(goal);
    QList<RaceLeg> runLegs = pacing.legs;
    runLegs.removeIf([](const RaceLeg &leg) { return leg.sport != LegSport::run; });
    if (runLegs.isEmpty())
        return pacing;
    for (const RaceLeg &leg : runLegs) {
        const auto prediction = predictRace(bests, leg.metres);
        // Aiming below the shortest run leg is enough, because such a best can predict the longer
        // legs too.
        if (!prediction) {
            pacing.runs.clear();
            pacing.unlockMetres = unlockFor(runLegs);
            return pacing;
        }
        pacing.runs.append(legPlan(*prediction));
    }
    // The division drops started minutes, so 3599 s counts as 59.
    if (!pacing.isMultisport())
        pacing.fuel = fuelAdvice(false, stock, true, pacing.runs.first().prediction.seconds / 60);
    return pacing;
}

} // namespace tw
