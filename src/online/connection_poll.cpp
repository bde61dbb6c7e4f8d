/*
 * Alternates waiting and refreshing until the connection shows, the attempts run out or the scope
 * dies; with the default timing the waits add up to 120 s.
 */
#include "online/connection_poll.h"

#include <QCoroTimer>

namespace tw {

QCoro::Task<int> pollUntilConnected(QPointer<QObject> scope, const Observable<bool> &connected,
                                    std::function<QCoro::Task<>()> refresh, PollTiming timing) {
    int refreshes = 0;
    for (int attempt = 0; attempt < timing.attempts; ++attempt) {
        if (!scope || connected())
            break;
        co_await QCoro::sleepFor(timing.wait);
        // The scope can die during the sleep, so it is tested again before refresh runs.
        if (!scope)
            break;
        co_await refresh();
        ++refreshes;
    }
    co_return refreshes;
}

} // namespace tw
