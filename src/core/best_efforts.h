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

// The samples of one activity, and room for its power series: kept by a thread from one file to
// the next, so that thousands of files in a row take no fresh memory each (fresh memory is
// faulted in page by page, which costs more than working the bests out).
struct BestsBuffers {
    std::vector<DistanceSample> distances;
    std::vector<PowerSample> powers;
    std::vector<std::int64_t> milliwatts;

    void clear();
    // Gives memory back after an unusually long activity.
    void trim();
};

// One value per second from the first record to the last, in whole milliwatts: the power of the
// latest record at or before that second when it is at most 3 s old, else 0. Runs of more than
// an hour of zeros are kept to an hour, which no window can tell apart.
std::vector<std::int64_t> powerPerSecond(const std::vector<PowerSample> &timeOrdered);
// The same into `series`, replacing what it held.
void powerPerSecond(const std::vector<PowerSample> &timeOrdered, std::vector<std::int64_t> &series);

// The highest mean over any window of exactly `seconds` values, in watts rounded half away from
// zero to one decimal; absent when the series is shorter than the window.
std::optional<double> bestMeanPower(const std::vector<std::int64_t> &milliwatts, int seconds);

// Runs ("laufen") get best times, rides ("rad") best powers; the samples in any order.
ActivityBests bestsOf(const QString &sport, std::vector<DistanceSample> distances, std::vector<PowerSample> powers);
// The same from the buffers' samples, which it may filter and reorder.
ActivityBests bestsOf(const QString &sport, BestsBuffers &buffers);

} // namespace tw
