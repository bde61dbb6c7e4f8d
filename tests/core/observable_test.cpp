/*
 * Exercises a value holder that calls its listeners when set() brings a different value. Each
 * listen() returns a Subscription whose lifetime controls the attachment, so the tests keep it in
 * a variable even when it is otherwise unused. The later tests change the set of listeners from
 * inside a notification, which is where a simple loop over the listeners would break.
 */
#include "core/observable.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tw {
namespace {

TEST(ObservableTest, NotifiesInAttachOrderOnlyWhenTheValueDiffers) {
    Observable<int> item{1};
    std::vector<std::string> calls;
    const Subscription a = item.listen([&](int v) { calls.push_back("a" + std::to_string(v)); });
    const Subscription b = item.listen([&](int v) { calls.push_back("b" + std::to_string(v)); });

    // Equal to the initial value, so nobody is called. Attaching did not call the listeners
    // either, otherwise the list would begin with a1.
    item.set(1);
    item.set(2);
    item.set(2);
    item.set(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2", "a3", "b3"}));
    EXPECT_EQ(item(), 3);
}

TEST(ObservableTest, OptionalValuesCompareByValue) {
    Observable<std::optional<QString>> item;
    int calls = 0;
    // The item starts out absent. The first name and the first nullopt are changes, while each
    // repetition is not, which makes two calls.
    const Subscription s = item.listen([&](const auto &) { ++calls; });
    item.set(QStringLiteral("Lena"));
    item.set(QStringLiteral("Lena"));
    item.set(std::nullopt);
    item.set(std::nullopt);
    EXPECT_EQ(calls, 2);
}

TEST(ObservableTest, CollectionsCompareByIdentity) {
    // The holder compares the shared pointer and not the list behind it, so a caller that wants to
    // notify has to pass a new collection.
    const auto original = makeShared<QStringList>(QStringList{QStringLiteral("Rad")});
    Observable<Shared<QStringList>> item{original};
    int calls = 0;
    const Subscription s = item.listen([&](const auto &) { ++calls; });

    item.set(original);
    EXPECT_EQ(calls, 0);
    item.set(makeShared<QStringList>(*original)); // equal content, new collection
    EXPECT_EQ(calls, 1);
}

TEST(ObservableTest, DroppedSubscriptionStopsNotifying) {
    Observable<int> item;
    int calls = 0;
    // The optional lets the subscription end in the middle of the test, before the item itself
    // goes away.
    std::optional<Subscription> s = item.listen([&](int) { ++calls; });
    item.set(1);
    s.reset();
    item.set(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(item.listenerCount(), 0u);
}

TEST(ObservableTest, ListenerDetachedDuringNotificationIsNotCalledAfterwards) {
    Observable<int> item;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, whose lambda captures it by reference, but attached
    // after it. At the time of the reset, second is therefore still waiting for its turn in the
    // same round.
    Subscription second;
    const Subscription first = item.listen([&](int) {
        calls.push_back("first");
        second.reset();
    });
    second = item.listen([&](int) { calls.push_back("second"); });
    const Subscription third = item.listen([&](int) { calls.push_back("third"); });

    item.set(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST(ObservableTest, ListenerMayDetachItself) {
    Observable<int> item;
    int calls = 0;
    // Must exist before listen() so that the callback can reach it. The callback then ends its own
    // subscription while it is still running.
    Subscription self;
    self = item.listen([&](int) {
        ++calls;
        self.reset();
    });
    item.set(1);
    item.set(2);
    EXPECT_EQ(calls, 1);
}

TEST(ObservableTest, ListenerAttachedDuringNotificationWaitsForTheNextChange) {
    Observable<int> item;
    std::vector<int> late;
    Subscription lateSub;
    bool attached = false;
    const Subscription attacher = item.listen([&](int) {
        // The exchange attaches once only. Without it the second set() would replace lateSub
        // during that notification, and the late listener would miss the value 2.
        if (!std::exchange(attached, true))
            lateSub = item.listen([&](int v) { late.push_back(v); });
    });
    item.set(1);
    item.set(2);
    EXPECT_EQ(late, std::vector<int>{2});
}

} // namespace
} // namespace tw
