#pragma once

#include "core/app_state.h"
#include "core/json.h"
#include "core/records/imported_route.h"
#include "core/records/online_records.h"
#include "online/connection_poll.h"
#include "online/location.h"
#include "platform/paths.h"
#include "routes/route_poi.h"

#include <QObject>
#include <QStringList>

#include <qcorotask.h>

#include <functional>
#include <optional>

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
    std::function<QCoro::Task<std::optional<GeoPosition>>()> currentPosition;
    std::function<QCoro::Task<RoutePoiSearch>(ImportedRoute)> fetchRoutePois;
    // The account: absent on success, else the message to show.
    std::function<QCoro::Task<std::optional<QString>>(QString email, QString password)> login;
    std::function<QCoro::Task<std::optional<QString>>(QString email, QString name, QString password)> registerAccount;
    std::function<void()> logout;
    std::function<QCoro::Task<std::optional<QString>>()> deleteAccount;
    std::function<QCoro::Task<>()> refreshAccountStatus;
    // The browser address that connects "polar" or "strava", or the message to show instead.
    std::function<QCoro::Task<ConnectTarget>(QString provider)> connectUrl;
    // How often, and how far apart, the status is asked while the athlete connects in the browser.
    PollTiming connectPoll;
    // Opens a folder or web address in the system's file manager or browser.
    std::function<void(const QString &target)> openInShell;
    // Fetches the weather anew, or clears it when switched off; not waited for.
    std::function<void()> refreshWeather;
    // The telemetry copy and the profile into the export folder: the path to name, or absent.
    std::function<QCoro::Task<std::optional<QString>>()> exportData;

    // Where dropped activity files are read; absent where there is no such folder.
    std::optional<QString> importDir;

    // Where map tiles come from ({z}/{x}/{y} template) and are kept; empty: the
    // configured tile server and the system's cache folder.
    QString mapTiles;
    QString tileCacheDir;
};

// Where map tiles are kept: the configured folder, else the system's cache folder.
inline QString tileCacheFolder(const Services &services) {
    return services.tileCacheDir.isEmpty() ? platform::tileCacheDir() : services.tileCacheDir;
}

// A package on the licence page: its name, its licence's name and the resource that
// holds the licence text, read when the page shows it.
struct LicenceEntry {
    QString package;
    QString licence;
    QString textResource;
};

// What screens are built from: the state items, the clock and the services.
struct AppContext {
    AppContext(AppState &appState, const Clock &appClock) : state(appState), clock(appClock) {}

    AppState &state;
    const Clock &clock;
    Services services;
    // Demo maintenance items ticked off; kept for the run only, like the persona itself.
    QStringList demoMaintenanceDone;
    // Licences registered at start-up, listed after those of the libraries built in.
    QList<LicenceEntry> registeredLicences;
    // Work that outlives the screen that started it (the connection polls) ends with this.
    QObject backgroundScope;
};

} // namespace tw::ui
