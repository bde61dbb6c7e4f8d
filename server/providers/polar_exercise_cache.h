#pragma once

#include "http/request_bodies.h"

#include <QtGlobal>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace tws {

// Each account's Polar exercise list, kept for a minute, with at most one request to Polar
// per account at a time: an app asking again and again costs Polar one call a minute.
class PolarExerciseCache {
public:
    using Clock = std::chrono::steady_clock;
    using Fetch = std::function<std::optional<Json>()>;
    static constexpr auto keepFor = std::chrono::minutes(1);

    // The kept list while it is fresh, else what fetch brings (kept when it brings one).
    std::optional<Json> get(qint64 accountId, const Fetch &fetch);

private:
    struct Entry {
        std::mutex fetching;
        std::optional<Json> exercises;
        Clock::time_point fetchedAt;
    };
    void forgetStale(Clock::time_point now);

    std::mutex mutex_;
    std::unordered_map<qint64, std::shared_ptr<Entry>> entries_;
    Clock::time_point lastSweep_{};
};

} // namespace tws
