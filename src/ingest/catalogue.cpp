#include "ingest/catalogue.h"

#include "core/app_state.h"
#include "ingest/publish_if_different.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace tw {

int trainingLoad(const ImportedActivity &activity, std::optional<int> hrMax) {
    const double hours = activity.minutes / 60.0;
    // Without a usable heart rate (FIT files lacking one give 0) the load is a flat 40 per hour.
    if (activity.avgHr <= 55)
        return static_cast<int>(std::lround(hours * 40));
    // With hrMax 190 the threshold is 171, so an hour at 150 bpm has intensity 95 / 116 = 0.82 and
    // a load of 67.
    const double threshold = hrMax ? static_cast<double>(std::lround(*hrMax * 0.9)) : 170.0;
    // A threshold of 55 gives +inf and one below it a negative quotient; the clamp catches both.
    const double intensity = std::clamp((activity.avgHr - 55) / (threshold - 55), 0.3, 1.15);
    return static_cast<int>(std::lround(hours * intensity * intensity * 100));
}

namespace {

QString dedupKey(const ImportedActivity &a) {
    // Whole minutes are cut, not rounded: 07:30:05 and 07:30:55 match, 07:30:59 and 07:31:00 do
    // not. Distance is rounded, so 9.96 km and 10.04 km both become 100.
    const qint64 startMinute = a.startedAt.toMSecsSinceEpoch() / 60000;
    return QStringLiteral("%1·%2·%3").arg(startMinute).arg(std::llround(a.km * 10)).arg(a.minutes);
}

// Of two records of one activity, the one that holds more of it: a heart rate, its curve, power
// and best efforts.
int richness(const ImportedActivity &a) {
    return (a.avgHr > 0 ? 1 : 0) + (a.hrSeries.isEmpty() ? 0 : 1) + (a.avgWatts > 0 ? 1 : 0) + (a.bests.isEmpty() ? 0 : 1);
}

} // namespace

QList<ImportedActivity> mergeActivities(const QList<ImportedActivity> &scanned, const QList<ImportedActivity> &polar,
                                        const QList<ImportedActivity> &manual) {
    QList<ImportedActivity> all;
    all.reserve(scanned.size() + polar.size() + manual.size());
    all << scanned << polar << manual;
    // Stable, so among equally rich records of one activity the assembly order (files, Polar,
    // manual) decides.
    std::stable_sort(all.begin(), all.end(),
                     [](const ImportedActivity &a, const ImportedActivity &b) { return a.startedAt > b.startedAt; });
    QList<ImportedActivity> unique;
    unique.reserve(all.size());
    QHash<QString, qsizetype> kept; // key → index in unique
    kept.reserve(all.size());
    for (auto &activity : all) {
        const QString key = dedupKey(activity);
        const auto found = kept.constFind(key);
        if (found == kept.constEnd()) {
            kept.insert(key, unique.size());
            unique.append(std::move(activity));
        } else if (richness(activity) > richness(unique[*found])) {
            unique[*found] = std::move(activity);
        }
    }
    return unique;
}

qsizetype recordedCount(const QList<ImportedActivity> &activities) {
    return std::count_if(activities.begin(), activities.end(), [](const ImportedActivity &a) { return !a.isManual(); });
}

bool watchConnected(const AppState &state) {
    return recordedCount(*state.importedActivities.get()) > 0 || state.polarConnected.get() ||
           state.stravaConnected.get();
}

void publishActivities(AppState &state) {
    publishIfDifferent(state.importedActivities, mergeActivities(*state.scannedActivities.get(), *state.polarActivities.get(),
                                                             *state.manualActivities.get()));
}

} // namespace tw
