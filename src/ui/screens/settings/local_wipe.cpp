#include "ui/screens/settings/local_wipe.h"

#include "core/app_state.h"
#include "ui/app_context.h"

#include <QCoroFuture>
#include <QDir>
#include <QtConcurrent/QtConcurrentRun>

namespace tw::ui {

namespace {

void removeFolder(const QString &path) { QDir(path).removeRecursively(); }

} // namespace

QCoro::Task<> wipeLocalData(AppContext &context) {
    // First, so that no change below schedules a push to the account.
    if (context.services.logout)
        context.services.logout();
    co_await context.state.resetToFirstStart();
    context.demoMaintenanceDone.clear();
    co_await QtConcurrent::run(removeFolder, tileCacheFolder(context.services));
    // A first start fetches the weather for where the athlete is, not for the old place.
    if (context.services.refreshWeather)
        context.services.refreshWeather();
}

} // namespace tw::ui
