#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tws {

// At most `limit` events per key within a sliding window, counted in this process.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    // Where the limiter reads the time: the steady clock, or one a test sets.
    using Now = std::function<Clock::time_point()>;

    RateLimiter(int limit, std::chrono::seconds window, Now now = Clock::now)
        : limit_(limit), window_(window), now_(std::move(now)) {}

    // Counts the event and gives 0 when it is allowed, otherwise the seconds until it would be.
    int admit(const std::string &key);
    // The same answer without counting: for events that count only when they turn out badly.
    int wait(const std::string &key);
    // Counts an event that already happened.
    void record(const std::string &key);

private:
    // The key's events within the window; the caller holds the lock.
    std::deque<Clock::time_point> &recent(const std::string &key, Clock::time_point now);
    int waitFor(const std::deque<Clock::time_point> &seen, Clock::time_point now) const;
    void forgetIdle(Clock::time_point now);

    const int limit_;
    const std::chrono::seconds window_;
    const Now now_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::deque<Clock::time_point>> events_;
    Clock::time_point lastSweep_{};
};

} // namespace tws
