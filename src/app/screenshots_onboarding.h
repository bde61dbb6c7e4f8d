#pragma once

#include <QSize>
#include <QString>

namespace tw::ui {
struct AppContext;
}

namespace tw::app {

struct Shot;

// Every questionnaire page, answered as a runner and as an aquathlete would.
void shootOnboarding(Shot &shot, ui::AppContext &context, const QSize &size, const QString &suffix);

} // namespace tw::app
