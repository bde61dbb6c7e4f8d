#pragma once

#include <QString>

namespace tw {

// Weekdays 1 (Monday) to 7 (Sunday) and months 1 to 12 by their German names.
QString weekdayName(int day);  // "Montag"
QString weekdayShort(int day); // "Mo"
QString monthName(int month);  // "Januar"

} // namespace tw
