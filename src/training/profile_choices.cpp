/*
 * Applies profile choices to the app state and keeps goal and score consistent with them. A new
 * sport or second discipline is stored first, then the goal is checked against what is now
 * offered.
 */
#include "training/profile_choices.h"

#include "core/app_state.h"
#include "training/goal_catalogue.h"
#include "training/realism_score.h"

namespace tw {

namespace {

constexpr double unknownLongestRunKm = 10;

// The goal is copied before its item is cleared, so it can still be returned; absent means nothing
// was dropped.
std::optional<QString> dropGoalUnlessOffered(AppState &state, const QStringList &offered) {
    const OptString goal = state.userGoal();
    if (!goal || offered.contains(*goal))
        return std::nullopt;
    state.userGoal.set(std::nullopt);
    state.userScore.set(std::nullopt);
    return goal;
}

} // namespace

std::optional<QString> chooseSport(AppState &state, const QString &sport) {
    state.userSport.set(sport);
    return dropGoalUnlessOffered(state, goalsForSport(sport, state.duathlonSecond()));
}

std::optional<QString> chooseDuathlonSecond(AppState &state, const QString &second) {
    state.duathlonSecond.set(second);
    state.userExtraSports.set(makeShared<QStringList>());
    return dropGoalUnlessOffered(state, duathlonGoals(second));
}

void chooseGoal(AppState &state, const QString &goal) {
    state.userGoal.set(goal);
    // A null list of training days counts as zero days.
    const int days = static_cast<int>(state.trainingDays() ? state.trainingDays()->size() : 0);
    state.userScore.set(realismScore(days, goal, state.userLongestRun().value_or(unknownLongestRunKm),
                                     *state.learnedScoreFactors()));
}

} // namespace tw
