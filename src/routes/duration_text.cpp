#include "routes/duration_text.h"

#include <cmath>

namespace tw {

HoursMinutes hoursAndMinutes(double hours) {
    const double whole = std::floor(hours);
    const auto minutes = static_cast<int>(std::lround((hours - whole) * 60.0));
    if (minutes == 60)
        return {static_cast<qint64>(whole) + 1, 0};
    return {static_cast<qint64>(whole), minutes};
}

QString clockText(HoursMinutes time) {
    return QStringLiteral("%1:%2 h").arg(time.hours).arg(time.minutes, 2, 10, QLatin1Char('0'));
}

} // namespace tw
