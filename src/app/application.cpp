#include "app/application.h"

#include "ingest/catalogue.h"
#include "platform/paths.h"
#include "ui/shell/tidewren_app.h"
#include "ui/theme/theme.h"

namespace tw::app {

namespace {
AppStateDefaults platformDefaults() {
    return {platform::defaultGarminDbPath(), QStringLiteral(TIDEWREN_DEFAULT_SERVER_URL)};
}
} // namespace

Application::Application(int initialScreen)
    : initialScreen_(initialScreen), store_(platform::stateDir()), state_(store_, clock_, platformDefaults()),
      importFolder_(state_, clock_, platform::importDir()), telemetry_(state_, clock_, platform::stateDir()),
      context_{state_, clock_, {}} {
    state_.hooks.publishActivities = [this] { publishActivities(state_); };
    state_.hooks.initGpxImport = [this] { importFolder_.init(); };
}

Application::~Application() = default;

QCoro::Task<> Application::start() {
    co_await store_.init();
    state_.restoreState();
    state_.persistOnChange();
    // Background services, none waited for. Still to join between the import folder
    // and telemetry, in this order: weather, sleep, learned factors, daily reminder,
    // the Polar listener.
    importFolder_.init();
    telemetry_.logEvent(QStringLiteral("app_start"));

    theme_ = std::make_unique<ui::ThemeController>(state_.themeModeNotifier);
    window_ = std::make_unique<ui::TidewrenApp>(context_, initialScreen_);
    window_->show();
}

} // namespace tw::app
