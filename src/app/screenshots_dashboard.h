#pragma once

#include <QSize>
#include <QString>

namespace tw::ui {
struct AppContext;
}

namespace tw::app {

struct Shot;

// The dashboard for both personas and a real profile (sleep, rainy and windy weather, gear
// due), with a selected day, the skip dialog, and the weather card in its states without weather.
void shootDashboards(Shot &shot, ui::AppContext &context, const QSize &size, const QString &suffix);

} // namespace tw::app
