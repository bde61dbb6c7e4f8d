#pragma once

#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "online/account.h"

#include <QCoroTask>
#include <QTest>

namespace tw::test {

// One device: memory-only state with the account wired as the app wires it.
struct Device {
    explicit Device(const QString &server) {
        state.serverUrl.set(server);
        state.hooks.schedulePushProfileSync = [this] { account.schedulePush(); };
        state.persistOnChange();
    }
    template <typename T> T await(QCoro::Task<T> task) { return QCoro::waitFor(std::move(task)); }
    void await(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }

    FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(7, 30))};
    Store store{std::nullopt};
    AppState state{store, clock, {}};
    Account account{state};
};

} // namespace tw::test
