#include "online/position.h"

#ifndef Q_OS_WIN
#include "platform/geoclue_position.h"
#endif

namespace tw {

QCoro::Task<std::optional<GeoPosition>> currentPosition() {
#ifdef Q_OS_WIN
    co_return co_await locateByWindowsService();
#else
    // As long as the Windows script may take to find a fix.
    const auto position = co_await platform::geoCluePosition(std::chrono::milliseconds(14000));
    if (!position)
        co_return std::nullopt;
    co_return GeoPosition{position->first, position->second};
#endif
}

} // namespace tw
