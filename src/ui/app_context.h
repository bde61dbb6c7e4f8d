#pragma once

#include "core/app_state.h"
#include "core/json.h"
#include "core/records/imported_route.h"
#include "core/records/online_records.h"
#include "online/location.h"
#include "routes/route_poi.h"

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
    std::function<QCoro::Task<QList<RoutePoi>>(ImportedRoute)> fetchRoutePois;
    // The account: absent on success, else the message to show.
    std::function<QCoro::Task<std::optional<QString>>(QString email, QString password)> login;
    std::function<QCoro::Task<std::optional<QString>>(QString email, QString name, QString password)> registerAccount;
    // Opens a folder or web address in the system's file manager or browser.
    std::function<void(const QString &target)> openInShell;

    // Where map tiles come from ({z}/{x}/{y} template) and are kept; empty: the
    // configured tile server and the system's cache folder.
    QString mapTiles;
    QString tileCacheDir;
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
