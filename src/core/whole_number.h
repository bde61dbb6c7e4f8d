#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace tw {

// A computed figure as a whole number to show: rounded half away from zero, held to ±10^15
// (where a double is still exact) and 0 for not-a-number. Rounding a bigger value straight
// into an integer is undefined and shows as -9223372036854775808.
inline qint64 roundedWhole(double value) {
    constexpr double limit = 1e15;
    if (std::isnan(value))
        return 0;
    return std::llround(std::clamp(value, -limit, limit));
}

} // namespace tw
