#pragma once

#include "core/records/activity_bests.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tw {

// A record's cumulative distance, at its time in seconds.
struct DistanceSample {
    double seconds = 0;
    double metres = 0;
};

// A record's power, at its time in seconds.
struct PowerSample {
    double seconds = 0;
    double watts = 0;
};

// The shortest time, in whole seconds, between two records (the earlier first in time order)
// whose distances lie at least `metres` apart. No interpolation; pauses count.
std::optional<int> bestTimeFor(const std::vector<DistanceSample> &timeOrdered, double metres);

// One value per second from the first record to the last, in whole milliwatts: the power of the
// latest record at or before that second when it is at most 3 s old, else 0. Runs of more than
// an hour of zeros are kept to an hour, which no window can tell apart.
std::vector<std::int64_t> powerPerSecond(const std::vector<PowerSample> &timeOrdered);

// The highest mean over any window of exactly `seconds` values, in watts rounded half away from
// zero to one decimal; absent when the series is shorter than the window.
std::optional<double> bestMeanPower(const std::vector<std::int64_t> &milliwatts, int seconds);

// Runs ("laufen") get best times, rides ("rad") best powers; the samples in any order.
ActivityBests bestsOf(const QString &sport, std::vector<DistanceSample> distances, std::vector<PowerSample> powers);

} // namespace tw
