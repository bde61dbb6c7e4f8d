#include "app/application.h"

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
      context_{state_, clock_, {}} {}

Application::~Application() = default;

QCoro::Task<> Application::start() {
    co_await store_.init();
    state_.restoreState();
    state_.persistOnChange();
    // Background services join here, in this order, as they are built: import
    // folder, weather, sleep, learned factors, daily reminder, Polar listener,
    // the "app_start" telemetry event.

    theme_ = std::make_unique<ui::ThemeController>(state_.themeModeNotifier);
    window_ = std::make_unique<ui::TidewrenApp>(context_, initialScreen_);
    window_->show();
}

} // namespace tw::app
