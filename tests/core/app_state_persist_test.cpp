/*
 * Checks what AppState writes to its store when items change, and that a later start reads the
 * same back. The table in changes() drives the tests that cover the whole set of items: one
 * applies each entry to a fresh harness, others apply the whole list to one state. Restart tests
 * let two harnesses use one directory in turn, so the values pass through the file.
 * expectEveryPersistedItemSame then compares the restored state with one that was changed in
 * memory only.
 */
#include "app_state_harness.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

using test::AppStateHarness;

// Each call makes a new shared collection, and setting a new one counts as a change even when its
// content is equal.
template <typename T>
Shared<T> shared(T value) {
    return makeShared<T>(std::move(value));
}

// Sets six fields; the manualActivities entry in changes() expects just these six in the stored
// text.
ImportedActivity ride() {
    ImportedActivity a;
    a.source = u"Manuell erfasst"_s;
    a.sport = u"rad"_s;
    // Milliseconds since the epoch, here the start of 1 January 2026 in UTC; the stored text holds
    // the same number.
    a.startedAt = QDateTime::fromMSecsSinceEpoch(1767225600000);
    a.minutes = 60;
    a.km = 30.0;
    a.avgHr = 130;
    return a;
}

// Every persisted item: the change, the stored text it leaves under its key and
// whether it schedules a profile synchronisation.
struct Change {
    // Key to look up in the store. It may occur in more than one entry, as userName does.
    const char *key;
    // May set an item several times; the stored text is compared after the last step.
    std::function<void(AppState &)> change;
    // JSON text as dumped, so strings carry their quotes, or "absent" when the key must be
    // missing.
    std::string stored;
    // Whether schedulePushProfileSync must be called at least once; the number of calls is not
    // checked.
    bool syncs;
};

// The list is built on the first call and then shared. Its order matters to tests that apply all
// of it to one state: the second userName entry clears the name the first one set, so those runs
// end without a name.
const std::vector<Change> &changes() {
    // Some items are stored in another form than they are set: training days 7, 2, 5 become
    // [2,5,7], and manualActivities and planOverrides are stored as strings that themselves hold
    // JSON, hence the escaped quotes.
    static const std::vector<Change> all = {
        {"themeMode", [](AppState &s) { s.themeModeNotifier.set(ThemeModeSetting::dark); }, R"("dark")", false},
        {"userName", [](AppState &s) { s.userName.set(u"Lena"_s); }, R"("Lena")", true},
        {"userName",
         [](AppState &s) {
             // A name is set first so that clearing it has a stored key to remove.
             s.userName.set(u"Lena"_s);
             s.userName.set(std::nullopt);
         },
         "absent", true},
        {"userSport", [](AppState &s) { s.userSport.set(u"Triathlon"_s); }, R"("Triathlon")", true},
        {"duathlonSecond", [](AppState &s) { s.duathlonSecond.set(u"Schwimmen"_s); }, R"("Schwimmen")", true},
        {"userExtraSports", [](AppState &s) { s.userExtraSports.set(shared(QStringList{u"Rad"_s, u"Laufen"_s})); },
         R"(["Rad","Laufen"])", true},
        {"userLongestRun", [](AppState &s) { s.userLongestRun.set(12.0); }, "12.0", true},
        {"userGoal", [](AppState &s) { s.userGoal.set(u"Marathon"_s); }, R"("Marathon")", true},
        {"userGender", [](AppState &s) { s.userGender.set(u"w"_s); }, R"("w")", true},
        {"userWeightKg", [](AppState &s) { s.userWeightKg.set(61); }, "61", false},
        {"userHrMax", [](AppState &s) { s.userHrMax.set(188); }, "188", false},
        {"userGoalTime", [](AppState &s) { s.userGoalTime.set(u"3:30"_s); }, R"("3:30")", false},
        {"userFtp", [](AppState &s) { s.userFtp.set(240); }, "240", false},
        {"syncConsent", [](AppState &s) { s.syncConsent.set(true); }, "true", false},
        {"userScore", [](AppState &s) { s.userScore.set(81); }, "81", true},
        {"onboardingDone", [](AppState &s) { s.onboardingDone.set(true); }, "true", true},
        {"trainingDays", [](AppState &s) { s.trainingDays.set(shared(QList<int>{7, 2, 5})); }, "[2,5,7]", true},
        {"supplementStock", [](AppState &s) { s.supplementStock.set(shared(QStringList{u"Koffein"_s})); },
         R"(["Koffein"])", true},
        {"demoProfile", [](AppState &s) { s.demoProfile.set(DemoProfile::joris); }, R"("joris")", false},
        {"weatherCity", [](AppState &s) { s.weatherCity.set(u"Bremen"_s); }, R"("Bremen")", false},
        {"weatherEnabled", [](AppState &s) { s.weatherEnabled.set(false); }, "false", false},
        {"mapTilesEnabled", [](AppState &s) { s.mapTilesEnabled.set(false); }, "false", false},
        {"quipsEnabled", [](AppState &s) { s.quipsEnabled.set(false); }, "false", false},
        {"notificationsEnabled", [](AppState &s) { s.notificationsEnabled.set(false); }, "false", false},
        {"garminDbPath", [](AppState &s) { s.garminDbPath.set(u"E:\\Garmin"_s); }, R"("E:\\Garmin")", false},
        {"deviceBrand", [](AppState &s) { s.deviceBrand.set(u"Garmin"_s); }, R"("Garmin")", true},
        {"improveConsent", [](AppState &s) { s.improveConsent.set(true); }, "true", false},
        {"serverUrl", [](AppState &s) { s.serverUrl.set(u"https://other.example"_s); }, R"("https://other.example")",
         false},
        {"accountEmail", [](AppState &s) { s.accountEmail.set(u"lena@example.org"_s); }, R"("lena@example.org")",
         false},
        {"authSkipped", [](AppState &s) { s.authSkipped.set(true); }, "true", false},
        {"profilePushPending", [](AppState &s) { s.profilePushPending.set(true); }, "true", false},
        {"manualActivities", [](AppState &s) { s.manualActivities.set(shared(QList<ImportedActivity>{ride()})); },
         R"("[{\"f\":\"Manuell erfasst\",\"s\":\"rad\",\"t\":1767225600000,\"m\":60,\"k\":30.0,\"h\":130}]")", false},
        {"planOverrides",
         [](AppState &s) {
             // The day number 4 is stored only as the key of the entry, not again inside it.
             s.planOverrides.set(shared(QMap<int, PlannedDay>{{4, {4, u"Erledigt"_s, u"45 min"_s, WorkoutType::base}}}));
         },
         R"("{\"4\":{\"t\":\"Erledigt\",\"d\":\"45 min\",\"ty\":\"base\"}}")", false},
    };
    return all;
}

TEST(AppStatePersistTest, EachChangeIsStoredInItsFormAndSyncsOnlyProfileItems) {
    for (const Change &c : changes()) {
        // Names the entry in a failure message, since all entries share the same expectations.
        SCOPED_TRACE(std::string(c.key) + " -> " + c.stored);
        // A new harness for each entry keeps keys and hook calls of earlier entries out of the
        // result.
        AppStateHarness h;
        // start() empties the hook log after restoring, so only calls caused by the change are
        // found below.
        h.start();
        c.change(h.state);
        EXPECT_EQ(h.storedText(c.key), c.stored);
        const bool synced = std::find(h.calls.begin(), h.calls.end(), "schedulePushProfileSync") != h.calls.end();
        EXPECT_EQ(synced, c.syncs);
    }
}

TEST(AppStatePersistTest, TheAccountTokenNeverGoesIntoTheFile) {
    // One written by an older version is still read, so its owner stays logged in.
    AppStateHarness h(Json{{"authToken", "alt"}});
    // Restores the token from the seeded store, then wires the items so that later changes would
    // be written.
    h.start();
    EXPECT_EQ(h.state.authToken.get(), u"alt"_s);
    // The new token changes the item in memory, while the store must keep the old text.
    h.state.authToken.set(u"neu"_s);
    EXPECT_EQ(h.storedText("authToken"), R"("alt")") << "left for the start-up to move out";
    AppStateHarness fresh;
    // The store has no token key here, so this also shows that a restore without one leaves the
    // item alone.
    fresh.state.authToken.set(u"aus-dem-tresor"_s); // from the credential store, before the restore
    fresh.start();
    EXPECT_EQ(fresh.state.authToken.get(), u"aus-dem-tresor"_s);
    // Set after the wiring, when a persisted item would be written at once.
    fresh.state.authToken.set(u"t0k"_s);
    EXPECT_FALSE(fresh.store.data().contains("authToken"));
}

TEST(AppStatePersistTest, RestoringAndWiringWriteNothingButTheTesterId) {
    // The values are ones a restore might be tempted to tidy up: unsorted days with a duplicate,
    // overrides of the week before, an activity with only a time, and a theme mode outside the
    // known ones. The tester id is seeded because a start without one writes it.
    const Json stored = {{"testerId", "abcd2345"},
                         {"userGoal", "Duathlon 10/40/5"},
                         {"trainingDays", {5, 1, 5}},
                         {"overridesWeek", test::testWeek - 1},
                         {"planOverrides", R"({"1":{"t":"A","d":"B","ty":"rest"}})"},
                         {"manualActivities", R"([{"t":1767225600000}])"},
                         {"themeMode", "sepia"}};
    AppStateHarness h(stored);
    h.start();
    // Comparing the whole dump catches a changed value as well as an added, missing or reordered
    // key.
    EXPECT_EQ(h.store.data().dump(), stored.dump());
}

TEST(AppStatePersistTest, StoreHoldsTheChangeBeforeAnyHookRuns) {
    AppStateHarness h;
    h.start();
    std::vector<std::string> seen;
    // Makes a hook that records its name and what the store holds for the key at the moment it
    // runs. The two pointers are captured by value because the parameters are gone when the hook
    // is called.
    const auto logWith = [&](const char *hook, const char *key) {
        return [&, hook, key] { seen.push_back(std::string(hook) + " " + h.storedText(key)); };
    };
    // Replaced after start(), so calls made while restoring cannot get into seen.
    h.state.hooks.schedulePushProfileSync = logWith("sync", "userGender");
    h.state.hooks.initGpxImport = logWith("gpx", "syncConsent");
    h.state.userGender.set(u"m"_s);
    h.state.syncConsent.set(true);
    // Must add nothing to seen, as this item schedules no synchronisation.
    h.state.userFtp.set(250);

    // The same hook now reports another key, because a new path triggers it too.
    h.state.hooks.initGpxImport = logWith("gpx", "garminDbPath");
    h.state.hooks.loadLatestSleep = logWith("sleep", "garminDbPath");
    h.state.garminDbPath.set(u"E:\\Garmin"_s);

    // The order counts: one entry each for gender and consent, none for the FTP, then import
    // before sleep for the path.
    EXPECT_EQ(seen, (std::vector<std::string>{"sync \"m\"", "gpx true", R"(gpx "E:\\Garmin")",
                                              R"(sleep "E:\\Garmin")"}));
}

TEST(AppStatePersistTest, OverridesStoreTheirWeekFirst) {
    AppStateHarness h;
    h.start();
    // The clock moves on after the start, so the stored week must be read when the overrides
    // change: 9 + 1 = 10.
    h.clock.set(test::testNow().addDays(7));
    // An empty map, but a new one, so it still counts as a change and is stored as "{}".
    h.state.planOverrides.set(shared(QMap<int, PlannedDay>{}));

    std::vector<std::string> keys;
    for (const auto &[key, value] : h.store.data().items())
        keys.push_back(key);
    // The store keeps keys in the order they were written; sorted by name, testerId would come
    // last. That is what lets this test see the week go in before the overrides.
    EXPECT_EQ(keys, (std::vector<std::string>{"testerId", "overridesWeek", "planOverrides"}));
    EXPECT_EQ(h.storedText("overridesWeek"), std::to_string(test::testWeek + 1));
    EXPECT_EQ(h.storedText("planOverrides"), R"("{}")");
}

TEST(AppStatePersistTest, OnlyANewCollectionIsAChange) {
    AppStateHarness h;
    h.start();
    // Sets the very object the item already holds, so nothing is written and no hook runs.
    h.state.userExtraSports.set(h.state.userExtraSports()); // the same set again
    EXPECT_EQ(h.storedText("userExtraSports"), "absent");
    EXPECT_TRUE(h.calls.empty());

    // The copy has equal content but is another object. Code that alters a collection therefore
    // has to set a new one to get it stored.
    h.state.userExtraSports.set(shared(*h.state.userExtraSports())); // equal content, new set
    EXPECT_EQ(h.storedText("userExtraSports"), "[]");
}

// Plain items compare by value. The overloads below are more specific and are picked for shared
// collections and training days.
template <typename T>
bool sameValue(const T &a, const T &b) {
    return a == b;
}

// Compares the contents, since two states hold separate objects even when their items are equal.
template <typename T>
bool sameValue(const Shared<T> &a, const Shared<T> &b) {
    return *a == *b;
}

// Training days come back in ascending order, whatever order they were set in.
bool sameValue(const IntSet &a, const IntSet &b) {
    // Sets ignore order, so 7, 2, 5 as set equals 2, 5, 7 as restored.
    return QSet<int>(a->cbegin(), a->cend()) == QSet<int>(b->cbegin(), b->cend());
}

// The pair holds a name and a pointer to a member of AppState, so the same item can be read from
// both states. The name is printed on failure, and EXPECT lets the remaining items be compared
// too.
template <typename T>
void expectSameItem(const AppState &actual, const AppState &expected,
                    const std::pair<const char *, Observable<T> AppState::*> &item) {
    EXPECT_TRUE(sameValue((actual.*item.second)(), (expected.*item.second)())) << item.first;
}

// T is deduced separately for each pair, so items of different types fit in one call.
template <typename... T>
void expectSameItems(const AppState &actual, const AppState &expected,
                     std::pair<const char *, Observable<T> AppState::*>... items) {
    (expectSameItem(actual, expected, items), ...);
}

// The list is kept by hand: an item added to changes() must be added here as well, or the restart
// and reset tests will not compare it. authToken is listed although changes() leaves it out,
// because it is not stored in the file.
void expectEveryPersistedItemSame(const AppState &actual, const AppState &expected) {
    using S = AppState;
    expectSameItems(actual, expected, std::pair{"themeMode", &S::themeModeNotifier},
                    std::pair{"userName", &S::userName}, std::pair{"userSport", &S::userSport},
                    std::pair{"duathlonSecond", &S::duathlonSecond}, std::pair{"userExtraSports", &S::userExtraSports},
                    std::pair{"userLongestRun", &S::userLongestRun}, std::pair{"userGoal", &S::userGoal},
                    std::pair{"userGender", &S::userGender}, std::pair{"userWeightKg", &S::userWeightKg},
                    std::pair{"userHrMax", &S::userHrMax}, std::pair{"userGoalTime", &S::userGoalTime},
                    std::pair{"userFtp", &S::userFtp}, std::pair{"syncConsent", &S::syncConsent},
                    std::pair{"userScore", &S::userScore}, std::pair{"onboardingDone", &S::onboardingDone},
                    std::pair{"trainingDays", &S::trainingDays}, std::pair{"supplementStock", &S::supplementStock},
                    std::pair{"demoProfile", &S::demoProfile}, std::pair{"weatherCity", &S::weatherCity},
                    std::pair{"weatherEnabled", &S::weatherEnabled}, std::pair{"quipsEnabled", &S::quipsEnabled},
                    std::pair{"notificationsEnabled", &S::notificationsEnabled},
                    std::pair{"garminDbPath", &S::garminDbPath}, std::pair{"mapTilesEnabled", &S::mapTilesEnabled},
                    std::pair{"deviceBrand", &S::deviceBrand}, std::pair{"improveConsent", &S::improveConsent},
                    std::pair{"serverUrl", &S::serverUrl}, std::pair{"manualActivities", &S::manualActivities},
                    std::pair{"authToken", &S::authToken}, std::pair{"accountEmail", &S::accountEmail},
                    std::pair{"authSkipped", &S::authSkipped}, std::pair{"profilePushPending", &S::profilePushPending},
                    std::pair{"planOverrides", &S::planOverrides});
}

// Everything one run writes reads back the same at the next start, through the file.
TEST(AppStatePersistTest, NextStartRestoresEveryChangedItem) {
    // Declared first so that the directory outlives the harnesses using it.
    test::TempHome home;
    // Never started and given no directory; it only collects the expected values in memory.
    AppStateHarness expected;
    {
        // The inner scope ends this run before the next harness opens the same directory.
        AppStateHarness first(Json::object(), home.stateDir());
        first.start();
        for (const Change &c : changes()) {
            c.change(first.state);
            c.change(expected.state);
        }
    }
    // The token lives in the credential store, which gives it back before the restore.
    expected.state.authToken.set(u"tok"_s);
    AppStateHarness next(Json::object(), home.stateDir());
    // Set before restoreState(), which has to leave it in place.
    next.state.authToken.set(expected.state.authToken());
    next.state.restoreState();
    expectEveryPersistedItemSame(next.state, expected.state);
}

// From every item changed back to a first start's items, in the running app and after a restart.
TEST(AppStatePersistTest, AResetGivesTheFirstStartsItemsNowAndAfterARestart) {
    test::TempHome home;
    // Never started or changed, so it holds the items' initial values for comparison.
    const AppStateHarness firstStart;
    QString oldTesterId;
    {
        AppStateHarness run(Json::object(), home.stateDir());
        run.start();
        for (const Change &c : changes())
            c.change(run.state);
        // Taken before the reset replaces it; start() has made sure there is one.
        oldTesterId = *run.state.testerId();
        // The reset is a task, and runTask sees it through before the items are compared.
        test::runTask(run.state.resetToFirstStart());
        // Compares the same running state, without a restart, so the reset must have set the items
        // themselves and not just emptied the store.
        expectEveryPersistedItemSame(run.state, firstStart.state);
        EXPECT_NE(run.state.testerId(), oldTesterId) << "a new installation, a new tester id";
        // Shows that changes are still written after a reset; the next start has to find this
        // name.
        run.state.userName.set(u"Neu"_s); // entered after the reset
    }
    AppStateHarness next(Json::object(), home.stateDir());
    next.state.restoreState();
    AppStateHarness expected;
    // Initial values plus the one name: anything else left in the file from before the reset would
    // show up as a difference.
    expected.state.userName.set(u"Neu"_s);
    expectEveryPersistedItemSame(next.state, expected.state);
    // The old id must not come back from the file either.
    EXPECT_NE(next.state.testerId(), oldTesterId);
}

} // namespace
} // namespace tw
