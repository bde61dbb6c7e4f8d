#pragma once

#include "core/json.h"

#include <qcorotask.h>

namespace tw {

class AppState;

// Installs a decoded server answer {"version": n, "scoreFactors": {goal: [a, b]}}. A version
// that is missing, not above 0 or not a finite number changes nothing; fractions are cut
// off and versions beyond the int range count as its largest value. Entries other than two
// numbers with 0 < a < 20 and 0 <= b < 20 are left out one by one.
void applyLearning(AppState &state, const Json &answer);

// Applies the stored answer, then takes the account server's answer when its version is
// newer and keeps its text in the store. Never fails; without a server address it only
// applies the stored answer.
QCoro::Task<> initLearning(AppState &state);

} // namespace tw
