#pragma once

#include <qcorotask.h>

namespace tw::ui {

struct AppContext;

// "Alle Daten löschen": the account session ends here (best effort on the server too), every
// setting and record goes back to a first start's, the state files and the cached map tiles
// (they show where the athlete trains) are removed. The import and export folders and the
// telemetry file stay. Nothing of it is pushed to the account.
QCoro::Task<> wipeLocalData(AppContext &context);

} // namespace tw::ui
