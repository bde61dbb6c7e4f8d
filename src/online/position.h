#pragma once

#include "online/location.h"

#include <qcorotask.h>

#include <optional>

namespace tw {

// The machine's own position for the route map: the Windows location service on
// Windows, the desktop's location service elsewhere; absent when none answers.
QCoro::Task<std::optional<GeoPosition>> currentPosition();

} // namespace tw
