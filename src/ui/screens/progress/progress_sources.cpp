/*
 * Gathers what the progress pages draw: training loads, and all-time bests with the activity that
 * holds each. Both start from the imported catalogue and, while isRealUser() is false, add the
 * example rows of the current persona. For the bests, candidates() collects rows with their bests
 * filled in, allTimeBests() picks the winners from slim copies of them, and shownBests() then
 * finds the row behind each winner by start time and source.
 */
#include "ui/screens/progress/progress_sources.h"

#include "ui/screens/activities/activity_feed_rows.h"

#include <cmath>

namespace tw::ui {

namespace {

// The personas' best powers over 5 s … 60 min, as a trained amateur of each profile rides them.
constexpr std::array<double, bestPowerSeconds.size()> jorisPower{812, 468, 322, 268, 246};
constexpr std::array<double, bestPowerSeconds.size()> ilvanaPower{702, 401, 291, 244, 228};

// An example run at its even pace reaches every distance it covers.
ActivityBests exampleBests(const DemoActivity &example, const std::array<double, bestPowerSeconds.size()> &power) {
    // Distances and durations the example doesn't reach keep their default. A run of 10 km in 50
    // minutes gives 50 * 60 * 5000 / 10000 = 1500 seconds for a distance of 5000 m. Sports other
    // than these two get no bests.
    ActivityBests bests;
    if (example.sport == QLatin1String("laufen")) {
        for (std::size_t i = 0; i < bestDistanceMetres.size(); ++i)
            if (example.km * 1000 >= bestDistanceMetres[i])
                bests.seconds[i] = static_cast<int>(std::lround(example.minutes * 60.0 * bestDistanceMetres[i] / (example.km * 1000)));
    } else if (example.sport == QLatin1String("rad")) {
        for (std::size_t i = 0; i < bestPowerSeconds.size(); ++i)
            if (example.minutes * 60 >= bestPowerSeconds[i])
                bests.watts[i] = power[i];
    }
    return bests;
}

// Every row whose bests count, with its bests where the search expects them.
QList<ActivityRow> candidates(const AppState &state, const QDateTime &now, bool &examples) {
    QList<ActivityRow> rows;
    const auto imported = state.importedActivities.get();
    for (const ImportedActivity &activity : *imported)
        if (!activity.bests.isEmpty())
            rows.append(importedRow(activity, now, state.userHrMax.get()));
    examples = !isRealUser(state);
    if (examples) {
        const DemoProfile profile = state.demoProfile.get();
        const auto &power = profile == DemoProfile::joris ? jorisPower : ilvanaPower;
        for (ActivityRow row : exampleRows(profile, now)) {
            row.bests = exampleBests(row.activity, power);
            rows.append(std::move(row));
        }
    }
    return rows;
}

} // namespace

QList<DayLoad> shownLoads(const AppState &state, const QDateTime &now) {
    QList<DayLoad> loads = activityLoads(*state.importedActivities.get(), state.userHrMax.get());
    // Adds one entry per example, so a day with two examples is listed twice.
    if (!isRealUser(state))
        for (const ActivityRow &row : exampleRows(state.demoProfile.get(), now))
            loads.append({row.startedAt.date(), static_cast<double>(row.activity.load)});
    return loads;
}

ShownBests shownBests(const AppState &state, const QDateTime &now) {
    ShownBests shown;
    const QList<ActivityRow> rows = candidates(state, now, shown.examples);
    QList<ImportedActivity> holders;
    holders.reserve(rows.size());
    // Only the bests and what rowOf() needs are copied: the start time and source come back in
    // each HeldBest and serve as its key.
    for (const ActivityRow &row : rows) {
        ImportedActivity activity;
        activity.startedAt = row.startedAt;
        activity.source = row.source;
        activity.bests = row.bests;
        holders.append(activity);
    }
    const AllTimeBests bests = allTimeBests(holders);
    // The first matching row wins when two share start time and source; a default row is returned
    // if none matches.
    const auto rowOf = [&](const HeldBest &held) {
        for (const ActivityRow &row : rows)
            if (row.startedAt == held.at && row.source == held.source)
                return row;
        return ActivityRow{};
    };
    for (std::size_t i = 0; i < bests.runs.size(); ++i)
        if (bests.runs[i])
            shown.runs[i] = ShownBest{bests.runs[i]->value, rowOf(*bests.runs[i])};
    for (std::size_t i = 0; i < bests.rides.size(); ++i)
        if (bests.rides[i])
            shown.rides[i] = ShownBest{bests.rides[i]->value, rowOf(*bests.rides[i])};
    shown.predictions = racePredictions(bests);
    return shown;
}

} // namespace tw::ui
