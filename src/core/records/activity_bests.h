#pragma once

#include <array>
#include <optional>

namespace tw {

// The distances a run's best times are kept for, in metres, and the windows a ride's best
// average power is kept for, in seconds.
inline constexpr std::array<double, 5> bestDistanceMetres{1000, 5000, 10000, 21097.5, 42195};
inline constexpr std::array<int, 5> bestPowerSeconds{5, 60, 300, 1200, 3600};

// An activity's best efforts, read from its records at import; absent where the activity was
// not long enough, is of another sport or carried no such records.
struct ActivityBests {
    std::array<std::optional<int>, bestDistanceMetres.size()> seconds; // per distance, whole seconds
    std::array<std::optional<double>, bestPowerSeconds.size()> watts;  // per window, to one decimal

    bool operator==(const ActivityBests &) const = default;
    bool isEmpty() const { return *this == ActivityBests{}; }
};

} // namespace tw
