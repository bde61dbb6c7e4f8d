#pragma once

#include <QString>

#include <optional>

namespace tw {

class AppState;

// The profile choices of the settings, with what each drags along.

// A new main sport; a goal the sport does not offer goes, and its score with it. Gives the goal
// that went, for the athlete to be told.
std::optional<QString> chooseSport(AppState &state, const QString &sport);

// The duathlon's second discipline. The additional sports always start over, and a goal
// that discipline does not offer goes with its score, which it gives.
std::optional<QString> chooseDuathlonSecond(AppState &state, const QString &second);

// A new goal, scored for the training days and the longest run (10 km when unknown).
void chooseGoal(AppState &state, const QString &goal);

} // namespace tw
