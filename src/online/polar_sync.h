#pragma once

#include <QString>

#include <qcorotask.h>

namespace tw {

class AppState;

inline constexpr int maxPolarExercises = 100;

// Whole minutes of an ISO-8601 duration such as "PT1H5M30S", halves rounded up.
int isoMinutes(const QString &text);

// Replaces polarActivities with the exercises the account server fetched from Polar.
// Runs only for a logged-in account with a Polar connection; any failure keeps the
// activities as they were.
QCoro::Task<> fetchPolarExercises(AppState &state);

} // namespace tw
