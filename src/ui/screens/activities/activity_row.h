#pragma once

#include "core/demo/demo_data.h"
#include "core/records/activity_bests.h"

#include <QDateTime>
#include <QList>

namespace tw::ui {

// One row of the activity feed as the screens show it: the display record, the
// heart-rate series behind it (empty for examples and manual entries), what
// tells it apart from every other activity with its bests, and whether the athlete
// did it (an example's pictures are illustrations; a recorded one shows only what was measured).
struct ActivityRow {
    DemoActivity activity;
    QList<int> hrSeries;
    QDateTime startedAt{};
    QString source{};
    ActivityBests bests{};
    bool recorded = false;
};

} // namespace tw::ui
