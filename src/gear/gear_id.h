#pragma once

#include <QString>

namespace tw {

// Microseconds since 1970-01-01 UTC in base 36 (0-9, a-z). Within one run every
// call gives a larger number than the one before, so ids made within the same
// microsecond still differ.
QString newGearId();

} // namespace tw
