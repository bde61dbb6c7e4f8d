#pragma once

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <optional>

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

// A whole number the athlete typed (surrounding blanks ignored), or nothing: no fraction, no
// unit, nothing outside the int range.
inline std::optional<int> parseWholeNumber(const QString &text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace tw
