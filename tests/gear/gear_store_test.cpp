/*
 * Saves gear in one simulated start of the application and restores it in the next, then covers
 * unusable and absent stored text. saveGear takes the list from userGear to the store, and
 * restoreGear takes it back. Two AppRun objects on the same folder must follow one another,
 * because the first finishes its write only when it is destroyed. Tests that need no second start
 * use a Store built from nullopt.
 */
#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "gear/gear_store.h"
#include "support/temp_env.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

const QString gearKey = QStringLiteral("userGear");

// One start of the application on the temporary state folder.
struct AppRun {
    explicit AppRun(const QString &dir) : store(dir) { test::runTask(store.init()); }
    // The destructor body runs before the members are destroyed, so the store still exists while
    // its write completes.
    ~AppRun() { store.pendingWrite().waitForFinished(); }
    Store store;
    FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(8, 0))};
    AppState state{store, clock, {}};
};

// Neither the item ids nor the point ids of the bike are in alphabetical order, so a list sorted
// on the way would not compare equal.
QList<GearItem> sampleGear() {
    return {
        {QStringLiteral("m2"), QStringLiteral("Pegasus"), QStringLiteral("laufen"),
         {{QStringLiteral("w1"), QStringLiteral("Schuhe wechseln"), 800, 1767225600000}}},
        {QStringLiteral("b7"), QStringLiteral("Rennrad"), QStringLiteral("rad"),
         {{QStringLiteral("k3"), QStringLiteral("Kette ölen"), 300, 0},
          {QStringLiteral("k1"), QStringLiteral("Reifen"), 3000, 5}}},
    };
}

TEST(GearStore, SaveThenRestoreInTheNextRunKeepsOrder) {
    test::TempHome home;
    {
        // The enclosing block ends this run, and with it the write, before the second run opens
        // the folder.
        AppRun first(home.stateDir());
        first.state.userGear.set(makeShared<QList<GearItem>>(sampleGear()));
        saveGear(first.state);
        // Stored as text holding the list, not as the list itself.
        ASSERT_TRUE(first.store.data()[toStd(gearKey)].is_string());
    }
    AppRun second(home.stateDir());
    restoreGear(second.state);
    EXPECT_EQ(*second.state.userGear.get(), sampleGear());
}

TEST(GearStore, SaveNotifiesWithAFreshListEvenWhenUnchanged) {
    Store store{std::nullopt};
    FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(8, 0))};
    AppState state{store, clock, {}};
    state.userGear.set(makeShared<QList<GearItem>>(sampleGear()));
    const auto before = state.userGear.get();
    int notified = 0;
    const Subscription sub = state.userGear.listen([&](const auto &) { ++notified; });

    saveGear(state);

    EXPECT_EQ(notified, 1);
    // Compares pointers, not contents. `before` keeps the old list alive, so the new one cannot
    // happen to get the same address.
    EXPECT_NE(state.userGear.get(), before);
    EXPECT_EQ(*state.userGear.get(), *before);
    EXPECT_EQ(store.getString(gearKey), QString::fromUtf8(
        R"([{"id":"m2","n":"Pegasus","s":"laufen","p":[{"id":"w1","n":"Schuhe wechseln","i":800,"r":1767225600000}]},)"
        R"({"id":"b7","n":"Rennrad","s":"rad","p":[{"id":"k3","n":"Kette ölen","i":300,"r":0},)"
        R"({"id":"k1","n":"Reifen","i":3000,"r":5}]}])"));
}

TEST(GearStore, BadStoredTextIsLeftAloneAndRestoresNothing) {
    // Some of these hold a valid item beside a bad one; it must not be restored on its own.
    const char *cases[] = {
        "not json",
        R"({"id":"a"})",
        R"([{"id":"a"},7])",
        R"([{"id":"a"},{"n":"ohne id"}])",
        R"([{"id":"a","p":[{"id":1}]}])",
    };
    for (const char *text : cases) {
        test::TempHome home;
        {
            AppRun first(home.stateDir());
            // Written straight to the store, because saveGear could not produce such text.
            first.store.set(gearKey, text);
        }
        AppRun second(home.stateDir());
        restoreGear(second.state);
        EXPECT_TRUE(second.state.userGear.get()->isEmpty()) << text;
        // Restoring must not overwrite the text it could not use, for instance with an empty list.
        EXPECT_EQ(second.store.getString(gearKey), QString::fromUtf8(text));
    }
}

TEST(GearStore, NothingStoredLeavesTheStartValue) {
    Store store{std::nullopt};
    FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(8, 0))};
    AppState state{store, clock, {}};
    const auto start = state.userGear.get();
    restoreGear(state);
    // The very same list object must still be there, not an equal new one, and the restore must
    // not have created the key either.
    EXPECT_EQ(state.userGear.get(), start);
    EXPECT_FALSE(store.getString(gearKey));
}

} // namespace
} // namespace tw
