#pragma once

#include <QSize>
#include <QString>

namespace tw::ui {
struct AppContext;
}

namespace tw::app {

struct Shot;

// The routes screen: the demo, one route on the tile map with supply points, the same
// route as a sketch, and two routes with the drop-down. Tiles come from a fixture
// server in this process that draws them, so no network is needed.
void shootRoutes(Shot &shot, ui::AppContext &context, const QSize &size, const QString &suffix);

} // namespace tw::app
