#pragma once

#include "auth/rate_limiter.h"

#include <QString>

namespace tws {

// The rate limits' clock: the steady clock, or with a file named the whole seconds written
// in it, so a test sets the limits' time instead of racing it.
RateLimiter::Now limitsClock(const QString &file);

} // namespace tws
