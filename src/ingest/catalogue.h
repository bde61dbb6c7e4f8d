#pragma once

#include "core/records/imported_activity.h"

#include <QList>

#include <optional>

namespace tw {

class AppState;

// Training load ("Last"): minutes weighted by the squared intensity of the
// average heart rate against a threshold (0.9 × HRmax, or 170).
int trainingLoad(const ImportedActivity &activity, std::optional<int> hrMax);

// Scanned, then Polar, then manual activities as one list, newest first, each
// activity once: same start minute, distance to 100 m and duration count as one.
QList<ImportedActivity> mergeActivities(const QList<ImportedActivity> &scanned, const QList<ImportedActivity> &polar,
                                        const QList<ImportedActivity> &manual);

// Rebuilds importedActivities from the three source lists.
void publishActivities(AppState &state);

// The activities a watch or an account delivered, leaving out what was entered by hand.
qsizetype recordedCount(const QList<ImportedActivity> &activities);

// Whether a watch or an account delivers activities: some were recorded, or Polar or Strava is
// connected. Every text that calls the watch connected or not follows this one answer.
bool watchConnected(const AppState &state);

} // namespace tw
