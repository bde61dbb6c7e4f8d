#include "auth/rate_limiter.h"

#include <algorithm>

namespace tws {

int RateLimiter::admit(const std::string &key, Clock::time_point now) {
    const std::lock_guard lock(mutex_);
    forgetIdle(now);
    std::deque<Clock::time_point> &seen = events_[key];
    while (!seen.empty() && seen.front() <= now - window_)
        seen.pop_front();
    if (static_cast<int>(seen.size()) >= limit_) {
        const auto wait = std::chrono::ceil<std::chrono::seconds>(seen.front() + window_ - now);
        return std::max(1, static_cast<int>(wait.count()));
    }
    seen.push_back(now);
    return 0;
}

// Keys whose events all lie outside the window go, so the table cannot grow without end.
void RateLimiter::forgetIdle(Clock::time_point now) {
    if (now - lastSweep_ < window_)
        return;
    lastSweep_ = now;
    std::erase_if(events_, [&](const auto &entry) { return entry.second.empty() || entry.second.back() <= now - window_; });
}

} // namespace tws
