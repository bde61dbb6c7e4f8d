#include "core/clock.h"

#include <QDate>
#include <QTime>

namespace tw {

int currentWeekNumber(const QDateTime &now) {
    static constexpr qint64 msPerDay = 24LL * 60 * 60 * 1000;
    const QDateTime epoch(QDate(2026, 1, 1), QTime(0, 0), Qt::LocalTime);
    // Elapsed time, not calendar days: a day that loses an hour to daylight saving counts short.
    const qint64 days = epoch.msecsTo(now) / msPerDay;
    return static_cast<int>(days / 7);
}

} // namespace tw
