/*
 * Copies the planner's inputs out of the app state, taking the week number from the given time.
 */
#include "training/plan_inputs.h"

#include "core/app_state.h"
#include "core/clock.h"

namespace tw {

PlanInputs planInputsFrom(const AppState &state, const QDateTime &now) {
    // The values are matched by position, so they must follow the field order of PlanInputs.
    return PlanInputs{*state.trainingDays.get(),
                      state.demoProfile.get(),
                      state.duathlonSecond.get(),
                      *state.userExtraSports.get(),
                      state.userGoal.get(),
                      state.userLongestRun.get(),
                      state.userSport.get(),
                      currentWeekNumber(now)};
}

} // namespace tw
