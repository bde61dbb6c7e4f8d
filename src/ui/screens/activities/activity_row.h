#pragma once

#include "core/demo/demo_data.h"

#include <QList>

namespace tw::ui {

// One row of the activity feed as the screens show it: the display record and
// the heart-rate series behind it (empty for examples and manual entries).
struct ActivityRow {
    DemoActivity activity;
    QList<int> hrSeries;
};

} // namespace tw::ui
