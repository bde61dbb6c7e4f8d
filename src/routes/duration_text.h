#pragma once

#include <QString>
#include <QtGlobal>

namespace tw {

struct HoursMinutes {
    qint64 hours = 0;
    int minutes = 0; // 0 to 59
};

// Whole hours and the rest rounded to minutes; a rest that rounds to 60 becomes the next hour.
HoursMinutes hoursAndMinutes(double hours);

// "1:05 h"
QString clockText(HoursMinutes time);

} // namespace tw
