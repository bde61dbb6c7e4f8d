/*
 * Keeps a queue of event times for each key and works out how long that key must wait. The public
 * calls read the clock, take the mutex and let recent() drop expired events before they count or
 * append.
 */
#include "auth/rate_limiter.h"

#include <algorithm>

namespace tws {

int RateLimiter::admit(const std::string &key) {
    const Clock::time_point now = now_();
    const std::lock_guard lock(mutex_);
    std::deque<Clock::time_point> &seen = recent(key, now);
    const int seconds = waitFor(seen, now);
    if (seconds == 0)
        seen.push_back(now);
    return seconds;
}

int RateLimiter::wait(const std::string &key) {
    const Clock::time_point now = now_();
    const std::lock_guard lock(mutex_);
    return waitFor(recent(key, now), now);
}

void RateLimiter::record(const std::string &key) {
    const Clock::time_point now = now_();
    const std::lock_guard lock(mutex_);
    recent(key, now).push_back(now);
}

std::deque<RateLimiter::Clock::time_point> &RateLimiter::recent(const std::string &key, Clock::time_point now) {
    // The sweep runs before the lookup; after it, it could erase the very entry the returned
    // reference points to.
    forgetIdle(now);
    std::deque<Clock::time_point> &seen = events_[key];
    while (!seen.empty() && seen.front() <= now - window_)
        seen.pop_front();
    return seen;
}

// record() can push a key past the limit, so the deciding event need not be the front: with limit
// 3 and 5 events it is index 2, whose expiry leaves two.
int RateLimiter::waitFor(const std::deque<Clock::time_point> &seen, Clock::time_point now) const {
    if (static_cast<int>(seen.size()) < limit_)
        return 0;
    // The oldest event that must leave the window before one more fits.
    const auto wait = std::chrono::ceil<std::chrono::seconds>(seen[seen.size() - limit_] + window_ - now);
    return std::max(1, static_cast<int>(wait.count()));
}

// Keys whose events all lie outside the window go, so the table cannot grow without end.
void RateLimiter::forgetIdle(Clock::time_point now) {
    if (now - lastSweep_ < window_)
        return;
    lastSweep_ = now;
    std::erase_if(events_, [&](const auto &entry) { return entry.second.empty() || entry.second.back() <= now - window_; });
}

} // namespace tws
