#pragma once

#include "core/app_state.h"
#include "core/records/online_records.h"

#include <functional>

class QWidget;

namespace tw {
class Clock;
}

namespace tw::ui {

// Calls the shell makes into services that later modules provide; unset ones do nothing.
struct ShellServices {
    std::function<void()> checkForUpdate;
    std::function<void(QWidget *shell, const Shared<UpdateInfo> &)> offerUpdate;
    std::function<void(QWidget *shell)> showDataUploadGuide;
};

// What screens are built from: the state items, the clock and the services.
struct AppContext {
    AppState &state;
    const Clock &clock;
    ShellServices services;
};

} // namespace tw::ui
