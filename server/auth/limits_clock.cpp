#include "auth/limits_clock.h"

#include <QFile>

namespace tws {

RateLimiter::Now limitsClock(const QString &file) {
    if (file.isEmpty())
        return RateLimiter::Clock::now;
    return [file] {
        QFile clock(file);
        // A missing or unreadable file stands for second 0.
        const qint64 seconds = clock.open(QIODevice::ReadOnly) ? clock.readAll().trimmed().toLongLong() : 0;
        return RateLimiter::Clock::time_point{} + std::chrono::seconds(seconds);
    };
}

} // namespace tws
