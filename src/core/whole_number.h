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

// The plausible values of a figure the athlete types, ends included.
struct WholeRange {
    int min;
    int max;
    bool holds(int value) const { return value >= min && value <= max; }
};
inline constexpr WholeRange hrMaxRange{100, 230};  // beats per minute
inline constexpr WholeRange ftpRange{50, 600};     // watts
inline constexpr WholeRange weightRange{30, 250};  // kilograms

// What a typed figure's field asks for when its text is no whole number in range.
inline QString wholeNumberRequest(WholeRange range) {
    return QStringLiteral("Bitte eine ganze Zahl von %1 bis %2 eingeben.").arg(range.min).arg(range.max);
}

} // namespace tw
