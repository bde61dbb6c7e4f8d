#pragma once

#include "core/records/imported_activity.h"

#include <QDateTime>
#include <QList>

#include <array>
#include <optional>

namespace tw {

// The activity that holds a best, and the best itself.
struct HeldBest {
    double value = 0; // seconds for a distance, watts for a window
    QDateTime at;     // when the activity started
    QString source;   // its file
};

// Every activity's bests, the best of each kept: the shortest time per distance over runs, the
// highest power per window over rides. The first activity to set a value keeps it against later equals.
struct AllTimeBests {
    std::array<std::optional<HeldBest>, bestDistanceMetres.size()> runs;
    std::array<std::optional<HeldBest>, bestPowerSeconds.size()> rides;
};
AllTimeBests allTimeBests(const QList<ImportedActivity> &activities);

// Seconds per kilometre, rounded to whole seconds.
int paceSecondsPerKm(int seconds, double metres);

// Riegel's rule: T2 = T1 · (D2 / D1)^1.06, in whole seconds.
int riegelSeconds(double seconds, double fromMetres, double toMetres);

// A finishing time predicted by Riegel's rule from a best at a shorter distance: the fastest of
// the predictions from every shorter distance, as a slow long run tells little of a fast race.
struct RacePrediction {
    double metres = 0;
    int seconds = 0;
    double fromMetres = 0;
    int fromSeconds = 0; // the best it comes from
};
// Absent when no best is shorter than the distance.
std::optional<RacePrediction> predictRace(const AllTimeBests &bests, double metres);
// For 10 km, the half and the marathon; a distance with no shorter best is left out.
QList<RacePrediction> racePredictions(const AllTimeBests &bests);

} // namespace tw
