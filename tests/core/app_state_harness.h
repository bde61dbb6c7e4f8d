#pragma once

#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"

#include "support/temp_env.h"

#include <optional>
#include <string>
#include <vector>

namespace tw::test {

// 11 March 2026 lies in week 9 of currentWeekNumber.
inline QDateTime testNow() { return QDateTime(QDate(2026, 3, 11), QTime(9, 30)); }
inline constexpr int testWeek = 9;

// A store seeded with `stored`, an AppState on it and a log of every hook call.
struct AppStateHarness {
    explicit AppStateHarness(const Json &stored = Json::object(), std::optional<QString> dir = std::nullopt)
        : store(std::move(dir)) {
        runTask(store.init());
        for (const auto &[key, value] : stored.items())
            store.set(toQt(key), value);
        const auto log = [this](const char *name) { return [this, name] { calls.emplace_back(name); }; };
        state.hooks = {log("publishActivities"), log("restoreGear"), log("refreshAccountStatus"),
                       log("initGpxImport"),     log("loadLatestSleep"), log("schedulePushProfileSync")};
    }

    // Restored and wired as at start-up; the hook log starts empty afterwards.
    void start() {
        state.restoreState();
        state.persistOnChange();
        calls.clear();
    }

    // The stored JSON text of one key, or "absent".
    std::string storedText(const char *key) const {
        const auto it = store.data().find(key);
        return it == store.data().end() ? "absent" : it->dump();
    }

    Store store;
    FixedClock clock{testNow()};
    AppState state{store, clock, {QStringLiteral("/home/lena/HealthData"), QStringLiteral("https://konto.example")}};
    std::vector<std::string> calls;
};

} // namespace tw::test
