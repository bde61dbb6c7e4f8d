#pragma once

#include <QList>

namespace tw::test {

// The training days of one of the 128 subsets of the week (bit d-1 set = weekday d).
inline QList<int> daysOf(int mask) {
    QList<int> days;
    for (int day = 1; day <= 7; ++day) {
        if (mask & (1 << (day - 1)))
            days.append(day);
    }
    return days;
}

} // namespace tw::test
