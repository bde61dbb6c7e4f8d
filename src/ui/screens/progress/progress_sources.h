#pragma once

#include "core/app_state.h"
#include "training/form_series.h"
#include "training/personal_records.h"
#include "ui/screens/activities/activity_row.h"

#include <QDateTime>
#include <QList>

#include <array>
#include <optional>

namespace tw::ui {

// The day's loads the form page draws: every catalogue activity's, and until a real profile
// exists the persona's examples too.
QList<DayLoad> shownLoads(const AppState &state, const QDateTime &now);

// A best as the pages show it, with the activity that holds it.
struct ShownBest {
    double value = 0; // seconds or watts
    ActivityRow row;
};

struct ShownBests {
    std::array<std::optional<ShownBest>, bestDistanceMetres.size()> runs;
    std::array<std::optional<ShownBest>, bestPowerSeconds.size()> rides;
    QList<RacePrediction> predictions;
    bool examples = false; // the persona's, until a real profile exists
};

// The all-time bests over the catalogue, or over the persona's examples until a real profile
// exists: example runs count at their even pace, example rides with the persona's power.
ShownBests shownBests(const AppState &state, const QDateTime &now);

} // namespace tw::ui
