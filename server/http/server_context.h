#pragma once

#include "auth/hash_slots.h"
#include "auth/limits_clock.h"
#include "auth/rate_limiter.h"
#include "config/server_config.h"
#include "providers/polar_exercise_cache.h"
#include "store/account_store.h"
#include "store/telemetry_store.h"

#include <chrono>
#include <string>

namespace tws {

// What every route works with; one per server, shared by all worker threads.
struct ServerContext {
    ServerContext(const ServerConfig &c, const Database &d, std::string dummy)
        : config(c), database(d), accounts(d), telemetry(d),
          authAttempts(c.authAttemptsPer15Min, std::chrono::minutes(15), limitsClock(c.limitsClockFile)),
          failedLogins(c.failedLoginsPer15Min, std::chrono::minutes(15), limitsClock(c.limitsClockFile)),
          registrations(c.registrationsPerHour, std::chrono::hours(1), limitsClock(c.limitsClockFile)),
          telemetryPosts(c.telemetryPerMinute, std::chrono::minutes(1), limitsClock(c.limitsClockFile)),
          dummyHash(std::move(dummy)),
          publicBase(c.publicBase().toStdString()) {}

    const ServerConfig &config;
    const Database &database;
    AccountStore accounts;
    TelemetryStore telemetry;
    RateLimiter authAttempts;  // per address and e-mail
    RateLimiter failedLogins;  // per address
    RateLimiter registrations; // per address
    RateLimiter telemetryPosts;
    HashSlots hashing;
    PolarExerciseCache polarExercises;
    // A login for an unknown e-mail checks the password against this, so it takes as
    // long as one for a known e-mail.
    std::string dummyHash;
    // Where browsers reach this server, with the port actually bound.
    std::string publicBase;
};

} // namespace tws
