#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tws {

// At most `limit` events per key within a sliding window, counted in this process.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(int limit, std::chrono::seconds window) : limit_(limit), window_(window) {}

    // Counts the event and gives 0 when it is allowed, otherwise the seconds until it would be.
    int admit(const std::string &key, Clock::time_point now = Clock::now());
    // The same answer without counting: for events that count only when they turn out badly.
    int wait(const std::string &key, Clock::time_point now = Clock::now());
    // Counts an event that already happened.
    void record(const std::string &key, Clock::time_point now = Clock::now());

private:
    // The key's events within the window; the caller holds the lock.
    std::deque<Clock::time_point> &recent(const std::string &key, Clock::time_point now);
    int waitFor(const std::deque<Clock::time_point> &seen, Clock::time_point now) const;
    void forgetIdle(Clock::time_point now);

    const int limit_;
    const std::chrono::seconds window_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::deque<Clock::time_point>> events_;
    Clock::time_point lastSweep_{};
};

} // namespace tws
