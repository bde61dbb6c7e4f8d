#pragma once

#include <QSize>
#include <QString>

namespace tw::ui {
struct AppContext;
}

namespace tw::app {

struct Shot;

// The auth screen in register and login mode, in local mode and with an error note, and
// the update dialog.
void shootAccount(Shot &shot, ui::AppContext &context, const QSize &size, const QString &suffix);

} // namespace tw::app
