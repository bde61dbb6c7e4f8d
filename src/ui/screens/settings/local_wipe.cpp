#include "ui/screens/settings/local_wipe.h"

#include "core/app_state.h"
#include "ui/app_context.h"
#include "ui/map/tile_disk_cache.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace tw::ui {

QCoro::Task<> wipeLocalData(AppContext &context) {
    // First, so that no change below schedules a push to the account.
    if (context.services.logout)
        context.services.logout();
    co_await context.state.resetToFirstStart();
    context.demoMaintenanceDone.clear();
    // Through the cache, so the bytes it counts for the limit start again from nothing.
    co_await QtConcurrent::run(&map::TileDiskCache::clear, &map::TileDiskCache::at(tileCacheFolder(context.services)));
    // A first start fetches the weather for where the athlete is, not for the old place.
    if (context.services.refreshWeather)
        context.services.refreshWeather();
}

} // namespace tw::ui
