#include "app/application.h"

#include "app/weather_retry.h"
#include "gear/gear_store.h"
#include "ingest/catalogue.h"
#include "online/daily_reminder.h"
#include "online/data_export.h"
#include "online/learning.h"
#include "online/polar_sync.h"
#include "online/position.h"
#include "online/route_pois.h"
#include "online/sleep.h"
#include "online/updates.h"
#include "platform/notifications.h"
#include "platform/paths.h"
#include "platform/shell_services.h"
#include "ui/dialogs/update_dialog.h"
#include "ui/map/tile_disk_cache.h"
#include "ui/screens/help/data_guide_dialog.h"
#include "ui/screens/help/licence_page.h"
#include "ui/shell/text_probe.h"
#include "ui/shell/tidewren_app.h"
#include "ui/theme/theme.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace tw::app {

namespace {
// Testers and tests point the app at another account server; this wins over the build's
// default and over a stored address.
std::optional<QString> serverUrlOverride() {
    const QByteArray value = qgetenv("TIDEWREN_SERVER_URL");
    return value.isNull() ? std::nullopt : std::optional(QString::fromUtf8(value));
}

AppStateDefaults platformDefaults() {
    return {platform::defaultGarminDbPath(), QStringLiteral(TIDEWREN_DEFAULT_SERVER_URL), serverUrlOverride()};
}
} // namespace

Application::Application(int initialScreen)
    : initialScreen_(initialScreen), endpoints_(Endpoints::fromEnvironment()), store_(platform::stateDir()), state_(store_, clock_, platformDefaults()),
      importFolder_(state_, clock_, platform::importDir()), telemetry_(state_, clock_, platform::stateDir()),
      account_(state_), weather_(state_, endpoints_), context_{state_, clock_} {
    // An installer replacing the program: end as a closed window would, so every change is saved.
    QObject::connect(&installerHandshake_, &platform::InstallerHandshake::closeRequested, [] { platform::exitProcess(0); });
    state_.hooks.refreshAccountStatus = [this] { account_.refreshStatus(); };
    state_.hooks.schedulePushProfileSync = [this] { account_.schedulePush(); };
    state_.hooks.publishActivities = [this] { publishActivities(state_); };
    state_.hooks.initGpxImport = [this] { importFolder_.init(); };
    state_.hooks.restoreGear = [this] { restoreGear(state_); };
    state_.hooks.loadLatestSleep = [this] { loadLatestSleep(state_); };
    context_.services.logEvent = [this](const QString &event, const Json &props) { telemetry_.logEvent(event, props); };
    context_.services.currentPosition = [] { return currentPosition(); };
    context_.services.fetchRoutePois = [this](ImportedRoute route) { return fetchRoutePois(std::move(route), endpoints_); };
    context_.services.login = [this](QString email, QString password) {
        return account_.login(std::move(email), std::move(password));
    };
    context_.services.registerAccount = [this](QString email, QString name, QString password) {
        return account_.registerAccount(std::move(email), std::move(name), std::move(password));
    };
    context_.services.logout = [this] { account_.logout(); };
    context_.services.deleteAccount = [this] { return account_.deleteAccount(); };
    context_.services.refreshAccountStatus = [this] { return account_.refreshStatus(); };
    context_.services.connectUrl = [this](QString provider) { return account_.connectUrl(std::move(provider)); };
    context_.services.refreshWeather = [this] { weather_.refresh(); };
    context_.services.exportData = [this]() -> QCoro::Task<std::optional<QString>> {
        co_await store_.pendingWrite(); // the profile as last changed, not as last written
        co_return co_await exportLocalData(telemetry_, store_.file(), platform::exportDir());
    };
    context_.services.importDir = platform::importDir();
    context_.services.checkForUpdate = [this] { checkForUpdate(state_); };
    context_.services.offerUpdate = [](QWidget *shell, const Shared<UpdateInfo> &update) {
        ui::offerUpdate(shell, update, [](UpdateInfo info) { return installUpdate(std::move(info)); });
    };
    context_.services.showDataUploadGuide = [this](QWidget *shell) { ui::showDataUploadGuide(shell, context_); };
    context_.services.openInShell = [](const QString &target) { platform::openInShell(target); };
    context_.services.mapTiles = endpoints_.mapTiles;
}

Application::~Application() = default;

QCoro::Task<> Application::start() {
    ui::registerStartupLicences(context_);
    co_await store_.init();
    // Before the restore, which asks the server about this token; a token belongs to one server.
    state_.restoreServerUrl();
    state_.authToken.set(co_await TokenVault::load(state_.serverUrl()));
    state_.restoreState();
    tokenVault_.keep(state_);
    state_.persistOnChange();
    // What failed offline is tried again once the system reports the network back.
    QObject::connect(&networkReturn_, &NetworkReturn::returned, &account_, [this] { account_.retryPendingPush(); });
    retryWeatherWhenBack(weather_, networkReturn_);
    // Background services, none waited for.
    account_.retryPendingPush();
    importFolder_.init();
    weather_.refresh();
    loadLatestSleep(state_);
    initLearning(state_);
    maybeDailyReminder(state_, clock_, platform::showSystemNotification);
    polarSync_ = state_.polarConnected.listen([this](bool) { fetchPolarExercises(state_); });
    telemetry_.logEvent(QStringLiteral("app_start"));

    theme_ = std::make_unique<ui::ThemeController>(state_.themeModeNotifier);
    window_ = std::make_unique<ui::TidewrenApp>(context_, initialScreen_);
    window_->show();
    // Counts the tile cache and trims what earlier runs left over the limit; in a worker, since
    // counting a full folder takes a while.
    static_cast<void>(QtConcurrent::run(&ui::map::TileDiskCache::keepLimit,
                                        &ui::map::TileDiskCache::at(ui::tileCacheFolder(context_.services))));
    if (const auto probeFile = ui::TextProbe::fileFromEnvironment())
        probe_ = std::make_unique<ui::TextProbe>(*probeFile);
}

} // namespace tw::app
