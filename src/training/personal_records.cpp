/*
 * Reduces activities to the best value per distance and power window, then extrapolates race times
 * from the running bests. Positions in the runs array stand for the same distances as in
 * bestDistanceMetres, and the predictions rely on that.
 */
#include "training/personal_records.h"

#include <cmath>

namespace tw {

namespace {

// Above 1, so the predicted pace slows as the distance grows.
constexpr double riegelExponent = 1.06;
// 10 km, the half marathon and the marathon.
constexpr std::array<std::size_t, 3> predictedDistances{2, 3, 4};

// An equal value goes to the earlier start, so the result does not depend on the order of the
// activities.
void keepIfBetter(std::optional<HeldBest> &held, double value, const ImportedActivity &activity, bool lowerIsBetter) {
    const bool better = !held || (lowerIsBetter ? value < held->value : value > held->value) ||
                        (value == held->value && activity.startedAt < held->at);
    if (better)
        held = HeldBest{value, activity.startedAt, activity.source};
}

} // namespace

AllTimeBests allTimeBests(const QList<ImportedActivity> &activities) {
    AllTimeBests bests;
    for (const ImportedActivity &activity : activities) {
        for (std::size_t i = 0; i < bests.runs.size(); ++i)
            if (const auto seconds = activity.bests.seconds[i])
                keepIfBetter(bests.runs[i], *seconds, activity, true);
        for (std::size_t i = 0; i < bests.rides.size(); ++i)
            if (const auto watts = activity.bests.watts[i])
                keepIfBetter(bests.rides[i], *watts, activity, false);
    }
    return bests;
}

// 1200 s over 5 km predicts 2502 s over 10 km, as 2 to the power 1.06 is about 2.085.
int riegelSeconds(double seconds, double fromMetres, double toMetres) {
    return static_cast<int>(std::llround(seconds * std::pow(toMetres / fromMetres, riegelExponent)));
}

// The distance must not be zero, as it divides; 2502 s over 10 km gives 250.
int paceSecondsPerKm(int seconds, double metres) { return static_cast<int>(std::lround(seconds * 1000.0 / metres)); }

std::optional<RacePrediction> predictRace(const AllTimeBests &bests, double metres) {
    std::optional<RacePrediction> fastest;
    // Longest first, so that of two equal predictions the one from the nearer distance stands.
    for (std::size_t from = bests.runs.size(); from-- > 0;) {
        // A best at the target distance itself is skipped too, so the result is a prediction and
        // never the held time.
        if (bestDistanceMetres[from] >= metres || !bests.runs[from])
            continue;
        const double seconds = bests.runs[from]->value;
        const RacePrediction prediction{metres, riegelSeconds(seconds, bestDistanceMetres[from], metres),
                                        bestDistanceMetres[from], static_cast<int>(seconds)};
        if (!fastest || prediction.seconds < fastest->seconds)
            fastest = prediction;
    }
    return fastest;
}

QList<RacePrediction> racePredictions(const AllTimeBests &bests) {
    QList<RacePrediction> predictions;
    for (const std::size_t target : predictedDistances)
        if (const auto prediction = predictRace(bests, bestDistanceMetres[target]))
            predictions.append(*prediction);
    return predictions;
}

} // namespace tw
