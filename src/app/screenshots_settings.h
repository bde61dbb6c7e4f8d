#pragma once

#include <QSize>
#include <QString>

namespace tw::ui {
struct AppContext;
}

namespace tw::app {

struct Shot;

// The settings screen top to bottom, logged out and logged in, each of its dialogs, the
// licence page and one licence text.
void shootSettings(Shot &shot, ui::AppContext &context, const QSize &size, const QString &suffix);

} // namespace tw::app
