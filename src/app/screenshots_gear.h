#pragma once

#include <QSize>
#include <QString>

namespace tw::ui {
struct AppContext;
}

namespace tw::app {

struct Shot;

// The gear screen: the demo with its example cards; a real profile with two bikes and a
// pair of shoes at various wear, one point overdue, top and bottom; the action menu, the
// three dialogs and the saddle calculator with a result and with its range message.
void shootGear(Shot &shot, ui::AppContext &context, const QSize &size, const QString &suffix);

} // namespace tw::app
