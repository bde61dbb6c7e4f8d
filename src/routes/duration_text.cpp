/*
 * Splits decimal hours into a clock time and prints it, padding the minutes to two digits.
 */
#include "routes/duration_text.h"

#include "core/whole_number.h"

#include <cmath>

namespace tw {

HoursMinutes hoursAndMinutes(double hours) {
    const double whole = std::floor(hours);
    const auto minutes = static_cast<int>(std::lround((hours - whole) * 60.0));
    // 1.995 h leaves 59.7 minutes, which round to 60; this gives 2:00 instead of 1:60.
    if (minutes == 60)
        return {roundedWhole(whole) + 1, 0};
    return {roundedWhole(whole), minutes};
}

QString clockText(HoursMinutes time) {
    return QStringLiteral("%1:%2 h").arg(time.hours).arg(time.minutes, 2, 10, QLatin1Char('0'));
}

} // namespace tw
