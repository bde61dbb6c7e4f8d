#pragma once

#include <QSize>
#include <QString>

namespace tw::ui {
struct AppContext;
}

namespace tw::app {

struct Shot;

// "Form", "Bestleistungen", "Vergleich" and "Racepacing" for the demo persona and for a real
// profile with a year of imported training (and with none), and the detail page of a run that
// holds a best.
void shootProgress(Shot &shot, ui::AppContext &context, const QSize &size, const QString &suffix);

} // namespace tw::app
