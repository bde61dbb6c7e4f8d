/*
 * Exercises pollUntilConnected with a connection flag and a refresh coroutine under the tests'
 * control. The result is compared with the number of refreshes that ran, so a poll that had
 * nothing to ask yields 0. PollFixture supplies scope, flag and counter; the last test has its
 * own, because it must destroy the scope while the poll is still running.
 */
#include "online/connection_poll.h"

#include <QCoroTask>
#include <QCoroTimer>

#include <gtest/gtest.h>

#include <memory>

namespace tw {
namespace {

using namespace std::chrono_literals;

constexpr PollTiming quick{24, 1ms};

struct PollFixture {
    QObject scope;
    Observable<bool> connected{false};
    int refreshes = 0;
    // The server reports the connection on this refresh; 0: never.
    int connectsOn = 0;

    // The closure holds a bare pointer to the fixture, which stays valid because poll() blocks
    // until the poll has ended.
    std::function<QCoro::Task<>()> refresh() {
        return [this]() -> QCoro::Task<> {
            co_await QCoro::sleepFor(0ms); // like the network: answers later, on the event loop
            ++refreshes;
            if (refreshes == connectsOn)
                connected.set(true);
        };
    }
    int poll(PollTiming timing = quick) {
        return QCoro::waitFor(pollUntilConnected(&scope, connected, refresh(), timing));
    }
};

TEST(ConnectionPoll, EndsAtOnceWhenAlreadyConnected) {
    PollFixture f;
    f.connected.set(true);
    EXPECT_EQ(f.poll(), 0);
    EXPECT_EQ(f.refreshes, 0);
}

TEST(ConnectionPoll, EndsWithTheRefreshThatReportsTheConnection) {
    PollFixture f;
    f.connectsOn = 3;
    EXPECT_EQ(f.poll(), 3);
    EXPECT_TRUE(f.connected());
}

TEST(ConnectionPoll, GivesUpAfterItsAttempts) {
    PollFixture f;
    // connectsOn stays 0 while the counter starts at 1, so the flag never turns true and all 24
    // attempts are used.
    EXPECT_EQ(f.poll(), 24);
    EXPECT_FALSE(f.connected());
}

TEST(ConnectionPoll, EndsWhenItsScopeGoes) {
    auto scope = std::make_unique<QObject>();
    Observable<bool> connected{false};
    int refreshes = 0;
    auto refresh = [&]() -> QCoro::Task<> {
        ++refreshes;
        scope.reset(); // the application goes away during the first refresh
        co_return;
    };
    EXPECT_EQ(QCoro::waitFor(pollUntilConnected(scope.get(), connected, refresh, quick)), 1);
    EXPECT_EQ(refreshes, 1);
}

} // namespace
} // namespace tw
