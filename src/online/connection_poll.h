#pragma once

#include "core/observable.h"

#include <QObject>
#include <QPointer>

#include <qcorotask.h>

#include <chrono>
#include <functional>

namespace tw {

struct PollTiming {
    int attempts = 24;
    std::chrono::milliseconds wait{5000};
};

// Waits for a connection made in the browser: until `connected` is true, at most
// `attempts` times, waits and then asks the server anew through refresh. A failing
// refresh is the refresh's business; the poll goes on. It ends early once `scope` is gone.
// Returns how many refreshes it made.
QCoro::Task<int> pollUntilConnected(QPointer<QObject> scope, const Observable<bool> &connected,
                                    std::function<QCoro::Task<>()> refresh, PollTiming timing = {});

} // namespace tw
