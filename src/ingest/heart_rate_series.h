#pragma once

#include <QList>

#include <vector>

namespace tw {

// Heart rates outside 21..239 bpm are sensor noise, not a pulse.
inline bool isPlausibleHeartRate(double bpm) { return bpm >= 21 && bpm <= 239; }

// At most this many values are collected from one file.
inline constexpr std::size_t maxCollectedHeartRates = 100'000;

// Keeps every step-th value, step = ceil(n / 160) clamped to 1..1,048,576, so at
// most 160 values remain, in time order.
QList<int> thinHeartRates(const std::vector<int> &values);

} // namespace tw
