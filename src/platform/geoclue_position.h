#pragma once

#include <qcorotask.h>

#include <chrono>
#include <optional>
#include <utility>

namespace tw::platform {

// Latitude and longitude from the desktop's location service (GeoClue on the system
// bus); absent when there is none, it refuses, or it has no fix within the limit.
QCoro::Task<std::optional<std::pair<double, double>>> geoCluePosition(std::chrono::milliseconds limit);

} // namespace tw::platform
