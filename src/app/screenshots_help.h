#pragma once

#include <QSize>
#include <QString>

namespace tw::ui {
struct AppContext;
}

namespace tw::app {

struct Shot;

// The data-upload guide for each watch brand and the four legal pages.
void shootHelp(Shot &shot, ui::AppContext &context, const QSize &size, const QString &suffix);

} // namespace tw::app
