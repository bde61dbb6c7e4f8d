#include "training/plan_inputs.h"

#include "core/app_state.h"
#include "core/clock.h"

namespace tw {

namespace {

constexpr int recentDays = 8 * 7;

// What the athlete set, or the longest outing of the plan's sport in the last eight weeks where
// that is longer: whoever ran 25 km last week gets no 3-km long run.
std::optional<double> longestRunFrom(const AppState &state, const QDateTime &now) {
    std::optional<double> longest = state.userLongestRun.get();
    if (!state.userSport.get())
        return longest; // demo mode: the persona's week
    const QString sport = state.userSport.get() == QStringLiteral("Rennrad") ? QStringLiteral("rad") : QStringLiteral("laufen");
    const QDateTime since = now.addDays(-recentDays);
    for (const ImportedActivity &activity : *state.importedActivities.get())
        if (activity.sport == sport && activity.startedAt >= since && activity.startedAt <= now &&
            (!longest || activity.km > *longest))
            longest = activity.km;
    return longest;
}

} // namespace

PlanInputs planInputsFrom(const AppState &state, const QDateTime &now) {
    return PlanInputs{*state.trainingDays.get(),
                      state.demoProfile.get(),
                      state.duathlonSecond.get(),
                      *state.userExtraSports.get(),
                      state.userGoal.get(),
                      longestRunFrom(state, now),
                      state.userSport.get(),
                      currentWeekNumber(now)};
}

} // namespace tw
