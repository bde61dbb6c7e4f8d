/*
 * Declares the object that holds the parts of one running application and wires them together when
 * built. The order of the members matters: they are built from top to bottom and destroyed in
 * reverse, so the window goes before the context and state it uses.
 */
#pragma once

#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "ingest/import_folder.h"
#include "net/endpoints.h"
#include "net/network_return.h"
#include "online/account.h"
#include "online/telemetry.h"
#include "online/token_vault.h"
#include "online/weather_watch.h"
#include "platform/installer_handshake.h"
#include "ui/app_context.h"

#include <qcorotask.h>

#include <memory>

namespace tw::ui {
class TextProbe;
class ThemeController;
class TidewrenApp;
} // namespace tw::ui

namespace tw::app {

// Owns everything one running application has: store, state, services, window.
class Application {
public:
    explicit Application(int initialScreen);
    // Defined in the source file, where the ui types declared above are complete, as unique_ptr
    // needs to delete them.
    ~Application();

    // The start-up sequence; the window appears at its end.
    QCoro::Task<> start();

private:
    int initialScreen_;
    platform::InstallerHandshake installerHandshake_;
    SystemClock clock_;
    Endpoints endpoints_;
    Store store_;
    AppState state_;
    ImportFolder importFolder_;
    Telemetry telemetry_;
    Account account_;
    NetworkReturn networkReturn_;
    TokenVault tokenVault_;
    WeatherWatch weather_;
    Subscription polarSync_;
    ui::AppContext context_;
    // Null until start() has restored the state.
    std::unique_ptr<ui::ThemeController> theme_;
    std::unique_ptr<ui::TidewrenApp> window_;
    std::unique_ptr<ui::TextProbe> probe_;
};

} // namespace tw::app
