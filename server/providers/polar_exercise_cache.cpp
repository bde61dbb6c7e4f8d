#include "providers/polar_exercise_cache.h"

namespace tws {

std::optional<Json> PolarExerciseCache::get(qint64 accountId, const Fetch &fetch) {
    std::shared_ptr<Entry> entry;
    {
        const std::lock_guard lock(mutex_);
        forgetStale(Clock::now());
        auto &slot = entries_[accountId];
        if (!slot)
            slot = std::make_shared<Entry>();
        entry = slot;
    }
    // A second request for the account waits for the first one's answer instead of asking again.
    const std::lock_guard fetching(entry->fetching);
    if (entry->exercises && Clock::now() - entry->fetchedAt < keepFor)
        return entry->exercises;
    auto fresh = fetch();
    if (fresh) {
        entry->exercises = fresh;
        entry->fetchedAt = Clock::now();
    }
    return fresh;
}

// Lists past their minute go, so the table holds only the accounts of the last minutes.
void PolarExerciseCache::forgetStale(Clock::time_point now) {
    if (now - lastSweep_ < keepFor)
        return;
    lastSweep_ = now;
    std::erase_if(entries_, [&](const auto &item) {
        const std::shared_ptr<Entry> &entry = item.second;
        // In use elsewhere: a request is fetching or reading it.
        if (entry.use_count() > 1)
            return false;
        const std::lock_guard fetching(entry->fetching);
        return now - entry->fetchedAt >= keepFor;
    });
}

} // namespace tws
