#pragma once

#include "core/app_state.h"
#include "core/json.h"
#include "core/records/online_records.h"

#include <QStringList>

#include <functional>

class QWidget;

namespace tw {
class Clock;
}

namespace tw::ui {

// Calls screens and the shell make into services that later modules provide; unset ones do nothing.
struct Services {
    std::function<void(const QString &event, const Json &props)> logEvent;
    std::function<void()> checkForUpdate;
    std::function<void(QWidget *shell, const Shared<UpdateInfo> &)> offerUpdate;
    std::function<void(QWidget *shell)> showDataUploadGuide;
};

// What screens are built from: the state items, the clock and the services.
struct AppContext {
    AppState &state;
    const Clock &clock;
    Services services;
    // Demo maintenance items ticked off; kept for the run only, like the persona itself.
    QStringList demoMaintenanceDone;
};

} // namespace tw::ui
