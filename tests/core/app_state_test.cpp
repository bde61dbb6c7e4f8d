/*
 * Checks what restoreState() makes of stored values, good and bad, mostly by tables: each row
 * seeds a new store, restores once and compares the item with the expected value. A new harness
 * per row keeps one row's state out of the next, and the traces name the row that failed.
 * Restoring alone does not wire up saving; the profile switch test calls start() for that. The
 * remaining tests cover the plain functions for goals and duplicate-free lists.
 */
#include "app_state_harness.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

using test::AppStateHarness;

// A pointer to an item of AppState, so that tables can name items. Reading one takes
// (state.*item)(): without the brackets the call would bind before the member access.
template <typename T>
using Item = Observable<T> AppState::*;

QList<int> days(const AppState &state) { return *state.trainingDays(); }

// An empty store leaves each item at its initial value, and the tester id is the one thing that
// restoring writes.
TEST(AppStateRestoreTest, EmptyStoreKeepsTheInitialValuesAndStoresANewTesterId) {
    AppStateHarness h;
    h.state.restoreState();
    const AppState &s = h.state;

    EXPECT_EQ(s.themeModeNotifier(), ThemeModeSetting::light);
    EXPECT_EQ(s.duathlonSecond(), u"Rad"_s);
    EXPECT_EQ(days(s), (QList<int>{2, 3, 4, 5, 7}));
    EXPECT_EQ(*s.supplementStock(), (QStringList{u"Maltodextrin"_s, u"Fructose"_s, u"Proteinpulver"_s, u"Creatin"_s}));
    EXPECT_TRUE(s.userExtraSports()->isEmpty());
    EXPECT_EQ(s.demoProfile(), DemoProfile::ilvana);
    EXPECT_EQ(s.weatherCity(), QString());
    EXPECT_EQ(s.garminDbPath(), u"/home/lena/HealthData"_s);
    EXPECT_EQ(s.serverUrl(), u"https://konto.example"_s);
    for (const Item<bool> on : {&AppState::weatherEnabled, &AppState::quipsEnabled, &AppState::notificationsEnabled,
                                &AppState::mapTilesEnabled})
        EXPECT_TRUE((s.*on)());
    for (const Item<bool> off :
         {&AppState::syncConsent, &AppState::onboardingDone, &AppState::improveConsent, &AppState::authSkipped})
        EXPECT_FALSE((s.*off)());
    // Absent is nullopt here, which differs from a stored empty text.
    for (const Item<OptString> absent : {&AppState::userName, &AppState::userSport, &AppState::userGoal,
                                         &AppState::userGender, &AppState::userGoalTime, &AppState::deviceBrand,
                                         &AppState::authToken, &AppState::accountEmail})
        EXPECT_EQ((s.*absent)(), std::nullopt);
    for (const Item<OptInt> absent :
         {&AppState::userWeightKg, &AppState::userHrMax, &AppState::userFtp, &AppState::userScore})
        EXPECT_EQ((s.*absent)(), std::nullopt);
    EXPECT_EQ(s.userLongestRun(), std::nullopt);
    EXPECT_TRUE(s.manualActivities()->isEmpty());
    EXPECT_TRUE(s.planOverrides()->isEmpty());
    EXPECT_FALSE(isRealUser(s));

    ASSERT_TRUE(s.testerId());
    EXPECT_EQ(s.testerId()->size(), 8);
    // Comparing the whole store shows that no initial value was written along with the id.
    EXPECT_EQ(h.store.data().dump(), Json({{"testerId", toStd(*s.testerId())}}).dump());
    // publishActivities is missing from the log because no activities were stored.
    EXPECT_EQ(h.calls, (std::vector<std::string>{"restoreGear", "refreshAccountStatus"}));
}

// A stored value of another kind is dropped, not converted, and the item stays absent.
TEST(AppStateRestoreTest, PlainItemsTakeTheStoredValueOfTheirKindOnly) {
    const std::pair<const char *, Item<OptString>> texts[] = {
        {"userName", &AppState::userName},         {"userSport", &AppState::userSport},
        {"userGender", &AppState::userGender},     {"userGoalTime", &AppState::userGoalTime},
        {"deviceBrand", &AppState::deviceBrand},   {"authToken", &AppState::authToken},
    };
    // The empty text is a value of its own and is kept; the number 5 and the list give nullopt.
    const std::pair<Json, OptString> textRows[] = {{"Lena", u"Lena"_s}, {"", u""_s}, {5, {}}, {Json::array({"x"}), {}}};
    for (const auto &[key, item] : texts) {
        for (const auto &[stored, expected] : textRows) {
            SCOPED_TRACE(std::string(key) + " = " + stored.dump());
            AppStateHarness h(Json{{key, stored}});
            h.state.restoreState();
            EXPECT_EQ((h.state.*item)(), expected);
        }
    }

    const std::pair<const char *, Item<OptInt>> ints[] = {
        {"userWeightKg", &AppState::userWeightKg}, {"userHrMax", &AppState::userHrMax},
        {"userFtp", &AppState::userFtp},           {"userScore", &AppState::userScore},
    };
    // Only a JSON integer counts: 70.0 is a real and "70" a text. 1 << 40 is 1099511627776, too
    // large for a 32-bit int, and has to give nothing rather than a cut-off number.
    const std::pair<Json, OptInt> intRows[] = {{70, 70}, {70.0, {}}, {"70", {}}, {qint64(1) << 40, {}}};
    for (const auto &[key, item] : ints) {
        for (const auto &[stored, expected] : intRows) {
            SCOPED_TRACE(std::string(key) + " = " + stored.dump());
            AppStateHarness h(Json{{key, stored}});
            h.state.restoreState();
            EXPECT_EQ((h.state.*item)(), expected);
        }
    }

    // The reverse of the integer rule: 12.0 is taken, while the integer 12 is not, so a whole
    // distance has to be stored as a real.
    const std::pair<Json, OptReal> realRows[] = {{12.0, 12.0}, {21.1, 21.1}, {12, {}}, {"12", {}}};
    for (const auto &[stored, expected] : realRows) {
        SCOPED_TRACE("userLongestRun = " + stored.dump());
        AppStateHarness h(Json{{"userLongestRun", stored}});
        h.state.restoreState();
        EXPECT_EQ(h.state.userLongestRun(), expected);
    }
}

TEST(AppStateRestoreTest, FlagsFallBackToTheirDefaultUnlessABooleanIsStored) {
    struct Flag {
        const char *key;
        Item<bool> item;
        bool fallback;
    };
    const Flag flags[] = {
        {"syncConsent", &AppState::syncConsent, false},       {"onboardingDone", &AppState::onboardingDone, false},
        {"weatherEnabled", &AppState::weatherEnabled, true},  {"quipsEnabled", &AppState::quipsEnabled, true},
        {"notificationsEnabled", &AppState::notificationsEnabled, true},
        {"mapTilesEnabled", &AppState::mapTilesEnabled, true}, {"improveConsent", &AppState::improveConsent, false},
        {"authSkipped", &AppState::authSkipped, false},
    };
    for (const Flag &flag : flags) {
        SCOPED_TRACE(flag.key);
        // The first row, the opposite of the default, is the one that proves the stored value is
        // read; the second would pass even if it were ignored. Null, 1 and the text "true" are no
        // booleans and fall back.
        const std::pair<Json, bool> rows[] = {{!flag.fallback, !flag.fallback}, {flag.fallback, flag.fallback},
                                              {nullptr, flag.fallback},         {1, flag.fallback},
                                              {"true", flag.fallback}};
        for (const auto &[stored, expected] : rows) {
            SCOPED_TRACE(stored.dump());
            AppStateHarness h(Json{{flag.key, stored}});
            h.state.restoreState();
            EXPECT_EQ((h.state.*flag.item)(), expected);
        }
    }
}

TEST(AppStateRestoreTest, TextsWithAFallback) {
    struct Case {
        const char *key;
        Json stored;
        Item<QString> item;
        QString expected;
    };
    // An empty text is treated differently by item: weatherCity keeps it, while garminDbPath and
    // serverUrl take it as not set and fall back to the defaults that the harness handed to
    // AppState. A value of the wrong kind falls back as well, as 2 does for duathlonSecond.
    const Case cases[] = {
        {"duathlonSecond", nullptr, &AppState::duathlonSecond, u"Rad"_s},
        {"duathlonSecond", "Schwimmen", &AppState::duathlonSecond, u"Schwimmen"_s},
        {"duathlonSecond", 2, &AppState::duathlonSecond, u"Rad"_s},
        {"weatherCity", "Bremen", &AppState::weatherCity, u"Bremen"_s},
        {"weatherCity", "", &AppState::weatherCity, u""_s},
        {"garminDbPath", "E:\\Garmin", &AppState::garminDbPath, u"E:\\Garmin"_s},
        {"garminDbPath", "", &AppState::garminDbPath, u"/home/lena/HealthData"_s},
        {"garminDbPath", 1, &AppState::garminDbPath, u"/home/lena/HealthData"_s},
        {"serverUrl", "https://other.example", &AppState::serverUrl, u"https://other.example"_s},
        {"serverUrl", "", &AppState::serverUrl, u"https://konto.example"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.dump());
        AppStateHarness h(Json{{c.key, c.stored}});
        h.state.restoreState();
        EXPECT_EQ((h.state.*c.item)(), c.expected);
    }
}

// The account address and the pending push only mean something beside a token. The token may
// already be in the item before the restore or come from the stored data; either is enough.
TEST(AppStateRestoreTest, TheAccountAddressAndAnUnpushedChangeOnlyBesideAToken) {
    const struct {
        const char *what;
        Json stored;
        OptString fromCredentialStore;
        OptString email;
    } cases[] = {
        {"token from the credential store", {{"accountEmail", "a@b.de"}, {"profilePushPending", true}}, u"t"_s,
         u"a@b.de"_s},
        {"token left in the file", {{"accountEmail", "a@b.de"}, {"profilePushPending", true}, {"authToken", "alt"}},
         std::nullopt, u"a@b.de"_s},
        {"no token", {{"accountEmail", "a@b.de"}, {"profilePushPending", true}}, std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        AppStateHarness h(c.stored);
        // Set before restoreState(), because the restore decides by the token whether the address
        // may stay.
        h.state.authToken.set(c.fromCredentialStore);
        h.state.restoreState();
        EXPECT_EQ(h.state.accountEmail(), c.email);
        // All rows store true for the pending push, so it has to turn false exactly where the
        // address is dropped.
        EXPECT_EQ(h.state.profilePushPending(), c.email.has_value()) << "no account to push to without a token";
        // Without a token the address must leave the store too, not just the item.
        EXPECT_EQ(h.storedText("accountEmail"), c.email ? R"("a@b.de")" : "absent")
            << "settings must never say \"Angemeldet\" while logged out";
    }
}

TEST(AppStateRestoreTest, AServerAddressOverrideWinsOverTheStoredOne) {
    Store store(std::nullopt);
    store.set(u"serverUrl"_s, "https://stored.example");
    FixedClock clock{test::testNow()};
    // Built without the harness, which passes only the first two settings; the third is the
    // override.
    AppState state(store, clock, {u"/h"_s, u"https://default.example"_s, u"http://127.0.0.1:8080"_s});
    EXPECT_EQ(state.serverUrl(), u"http://127.0.0.1:8080"_s) << "before the restore too: the token is looked up for it";
    state.restoreState();
    // The restore meets a stored address here and still must not replace the override.
    EXPECT_EQ(state.serverUrl(), u"http://127.0.0.1:8080"_s);
}

TEST(AppStateRestoreTest, ThemeAndPersonaAreReadByName) {
    // Names match by exact case, so "Dark" is as unknown as "sepia" and gives light. The number 2
    // is not taken as a position in the enum.
    const std::pair<Json, ThemeModeSetting> themes[] = {
        {"dark", ThemeModeSetting::dark}, {"system", ThemeModeSetting::system}, {"light", ThemeModeSetting::light},
        {"Dark", ThemeModeSetting::light}, {"sepia", ThemeModeSetting::light}, {2, ThemeModeSetting::light}};
    for (const auto &[stored, expected] : themes) {
        SCOPED_TRACE(stored.dump());
        AppStateHarness h(Json{{"themeMode", stored}});
        h.state.restoreState();
        EXPECT_EQ(h.state.themeModeNotifier(), expected);
    }
    // The same rule for the persona: "Joris" and 0 both end at ilvana, the initial one.
    const std::pair<Json, DemoProfile> personas[] = {
        {"joris", DemoProfile::joris}, {"ilvana", DemoProfile::ilvana}, {"Joris", DemoProfile::ilvana},
        {"anna", DemoProfile::ilvana}, {0, DemoProfile::ilvana}};
    for (const auto &[stored, expected] : personas) {
        SCOPED_TRACE(stored.dump());
        AppStateHarness h(Json{{"demoProfile", stored}});
        h.state.restoreState();
        EXPECT_EQ(h.state.demoProfile(), expected);
    }
}

TEST(AppStateRestoreTest, GoalIsMigratedInMemoryOnly) {
    const std::pair<Json, OptString> rows[] = {
        {"Duathlon 10/40/5", u"Duathlon Standard (10 km Lauf · 40 km Rad · 5 km Lauf)"_s},
        {"Halbmarathon", u"Halbmarathon"_s},
        {5, {}},
    };
    for (const auto &[stored, expected] : rows) {
        SCOPED_TRACE(stored.dump());
        AppStateHarness h(Json{{"userGoal", stored}});
        h.state.restoreState();
        EXPECT_EQ(h.state.userGoal(), expected);
        // The stored text stays in its old form after the restore, so the old spellings have to
        // remain readable on later starts.
        EXPECT_EQ(h.store.data().at("userGoal"), stored);
    }
}

TEST(AppStateRestoreTest, ListsBecomeSetsOrKeepTheInitialSetWhenEmpty) {
    // Duplicates go and the stored order stays: 5, 1, 5 becomes 5, 1 and is not sorted. Entries
    // that are no integers are skipped one by one, so 3, "4", 6.0 leaves 3. When no day remains,
    // the initial set is kept.
    const std::pair<Json, QList<int>> dayRows[] = {
        {Json::array({5, 1, 5}), {5, 1}},
        {Json::array({3, "4", 6.0}), {3}},
        {Json::array(), {2, 3, 4, 5, 7}},
        {Json::array({"1"}), {2, 3, 4, 5, 7}},
        {"1,5", {2, 3, 4, 5, 7}},
    };
    for (const auto &[stored, expected] : dayRows) {
        SCOPED_TRACE(stored.dump());
        AppStateHarness h(Json{{"trainingDays", stored}});
        h.state.restoreState();
        EXPECT_EQ(days(h.state), expected);
    }

    const QStringList defaultStock{u"Maltodextrin"_s, u"Fructose"_s, u"Proteinpulver"_s, u"Creatin"_s};
    struct TextCase {
        const char *key;
        Item<StringSet> item;
        Json stored;
        QStringList expected;
    };
    // Unlike the training days, a supplement list that is empty, or has no usable entry, gives an
    // empty set. The default stock returns only when the stored value is no list at all, such as
    // the plain text "Koffein".
    const TextCase textRows[] = {
        {"userExtraSports", &AppState::userExtraSports, Json::array({"Rad", "Schwimmen", "Rad"}),
         {u"Rad"_s, u"Schwimmen"_s}},
        {"userExtraSports", &AppState::userExtraSports, Json::array({1}), {}},
        {"supplementStock", &AppState::supplementStock, Json::array({"Koffein", 3}), {u"Koffein"_s}},
        // Unticking every supplement is a choice, kept over a restart.
        {"supplementStock", &AppState::supplementStock, Json::array(), {}},
        {"supplementStock", &AppState::supplementStock, Json::array({3}), {}},
        {"supplementStock", &AppState::supplementStock, "Koffein", defaultStock},
        {"userExtraSports", &AppState::userExtraSports, Json::array(), {}},
    };
    for (const TextCase &c : textRows) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.dump());
        AppStateHarness h(Json{{c.key, c.stored}});
        h.state.restoreState();
        EXPECT_EQ(*(h.state.*c.item)(), c.expected);
    }
}

TEST(AppStateRestoreTest, StoredTesterIdIsKeptAndWrittenBack) {
    AppStateHarness h(Json{{"testerId", "abcd2345"}, {"userName", "Lena"}});
    h.state.restoreState();
    EXPECT_EQ(h.state.testerId(), u"abcd2345"_s);
    // The full store is compared, so a known id must neither change nor bring further keys with
    // it.
    EXPECT_EQ(h.store.data().dump(), R"({"testerId":"abcd2345","userName":"Lena"})");

    // An id of the wrong kind is replaced: the store has to end up with a text that equals the new
    // id in memory.
    AppStateHarness wrongKind(Json{{"testerId", 12345678}});
    wrongKind.state.restoreState();
    ASSERT_TRUE(wrongKind.state.testerId());
    EXPECT_EQ(wrongKind.state.testerId()->size(), 8);
    EXPECT_EQ(wrongKind.store.getString(u"testerId"_s), wrongKind.state.testerId());
}

TEST(AppStateRestoreTest, ManualActivitiesAreRestoredWholeOrNotAtAll) {
    struct Case {
        const char *name;
        Json stored;
        int restored; // -1: the item stays as it was and nothing is published
    };
    // The activities are stored as JSON inside a text, so a real list is refused as well. The
    // second entry of the first case has only "t" and is accepted, whereas {"f":"x"} lacks it and
    // takes the good entry beside it down too. An empty list is valid and is published.
    const Case cases[] = {
        {"two entries", R"([{"f":"Manuell erfasst","s":"rad","t":1767225600000,"m":60,"k":30.5,"h":130},{"t":1767312000000}])",
         2},
        {"empty list", "[]", 0},
        {"one broken entry", R"([{"t":1767225600000},{"f":"x"}])", -1},
        {"an entry that is no object", R"([{"t":1767225600000},7])", -1},
        {"not a list", R"({"t":1767225600000})", -1},
        {"not JSON", "[{", -1},
        {"a list instead of text", Json::array({Json{{"t", 1767225600000}}}), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AppStateHarness h(Json{{"manualActivities", c.stored}});
        // Holds the pointer to the list, so the comparison below asks for the very same list, not
        // just one with equal content.
        const auto before = h.state.manualActivities();
        h.state.restoreState();
        const bool published = std::count(h.calls.begin(), h.calls.end(), "publishActivities") == 1;
        if (c.restored < 0) {
            EXPECT_EQ(h.state.manualActivities(), before);
            EXPECT_FALSE(published);
        } else {
            EXPECT_EQ(h.state.manualActivities()->size(), c.restored);
            EXPECT_TRUE(published);
        }
    }

    // Checks the fields one by one: "s" is the sport, "t" the start in milliseconds since the
    // epoch, "m" minutes, "k" kilometres and "h" the average heart rate. The source is expected as
    // "Manuell" though the entry names none.
    AppStateHarness h(Json{{"manualActivities", R"([{"s":"rad","t":1767225600000,"m":60,"k":30.5,"h":130}])"}});
    h.state.restoreState();
    ImportedActivity expected;
    expected.source = u"Manuell"_s;
    expected.sport = u"rad"_s;
    expected.startedAt = QDateTime::fromMSecsSinceEpoch(1767225600000);
    expected.minutes = 60;
    expected.km = 30.5;
    expected.avgHr = 130;
    EXPECT_EQ(h.state.manualActivities()->value(0), expected);
}

// Overrides count only for the week they were made in. The harness clock is fixed in week 9, so
// week 8 is already stale.
TEST(AppStateRestoreTest, OverridesOnlyForTheCurrentWeekAndOnlyWhenAllDaysRead) {
    const char *tuesday = R"({"2":{"t":"Erledigt","d":"Intervalle","ty":"quality"}})";
    struct Case {
        const char *name;
        Json week;
        Json overrides;
        bool restored;
    };
    // Each row after the first breaks one condition. The week must be an integer, so 9.0 fails,
    // and the overrides must be JSON inside a text. One unreadable day, such as the key "Mi" or an
    // entry without "d", discards the readable ones too.
    const Case cases[] = {
        {"current week", test::testWeek, tuesday, true},
        {"previous week", test::testWeek - 1, tuesday, false},
        {"no week", nullptr, tuesday, false},
        {"week as a real", double(test::testWeek), tuesday, false},
        {"no overrides", test::testWeek, nullptr, false},
        {"overrides as an object, not text", test::testWeek, parseJson(tuesday), false},
        {"a day that is no number", test::testWeek, R"({"2":{"t":"A","d":"B"},"Mi":{"t":"A","d":"B"}})", false},
        {"a day without detail", test::testWeek, R"({"2":{"t":"A"}})", false},
        {"broken JSON", test::testWeek, R"({"2":)", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AppStateHarness h(Json{{"overridesWeek", c.week}, {"planOverrides", c.overrides}});
        h.state.restoreState();
        if (c.restored) {
            // The day number 2 appears twice: as the key of the map and inside the planned day
            // itself.
            const QMap<int, PlannedDay> expected{{2, {2, u"Erledigt"_s, u"Intervalle"_s, WorkoutType::quality}}};
            EXPECT_EQ(*h.state.planOverrides(), expected);
        } else {
            EXPECT_TRUE(h.state.planOverrides()->isEmpty());
        }
        // Stale keys stay until the next change of the overrides replaces them.
        EXPECT_EQ(h.store.data().contains("planOverrides"), !c.overrides.is_null());
    }
}

// Each hook sees exactly the items restored before it.
TEST(AppStateRestoreTest, HooksRunBetweenTheItemsTheyDependOn) {
    AppStateHarness h(Json{{"serverUrl", "https://other.example"},
                       {"manualActivities", R"([{"t":1767225600000}])"},
                       {"authToken", "token"},
                       {"authSkipped", true},
                       {"overridesWeek", test::testWeek},
                       {"planOverrides", R"({"1":{"t":"A","d":"B","ty":"rest"}})"}});
    std::vector<std::string> seen;
    const auto describe = [&](const char *hook) {
        // hook is captured by value because describe() has returned by the time the hook runs; the
        // state is read only then, which gives a snapshot at the moment of the call.
        return [&, hook] {
            seen.push_back(std::string(hook) + ": server " + toStd(h.state.serverUrl()) + ", activities " +
                           std::to_string(h.state.manualActivities()->size()) + ", token " +
                           (h.state.authToken() ? "yes" : "no") + ", skipped " +
                           (h.state.authSkipped() ? "yes" : "no") + ", overrides " +
                           std::to_string(h.state.planOverrides()->size()));
        };
    };
    h.state.hooks.publishActivities = describe("publish");
    h.state.hooks.restoreGear = describe("gear");
    h.state.hooks.refreshAccountStatus = describe("account");
    h.state.restoreState();

    // Server address and activities have to be in place for the first two hooks, token and skipped
    // flag only for the third. The overrides show 0 in all three lines because they are restored
    // last; the check after this one sees them arrive.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "publish: server https://other.example, activities 1, token no, skipped no, overrides 0",
                        "gear: server https://other.example, activities 1, token no, skipped no, overrides 0",
                        "account: server https://other.example, activities 1, token yes, skipped yes, overrides 0",
                    }));
    EXPECT_EQ(h.state.planOverrides()->size(), 1);
}

TEST(MigrateGoalTest, OldTextsMapToTheCurrentOnesAndOthersStay) {
    // Only an exact match is migrated: a lower-case initial or a trailing space leaves the text
    // alone. Two older spellings may lead to the same current text, and a current text maps to
    // itself, so migrating again on every start changes nothing.
    const std::pair<QString, QString> rows[] = {
        {u"Sprintdistanz"_s, u"Sprintdistanz (0,75 / 20 / 5 km)"_s},
        {u"Olympische Distanz"_s, u"Olympische Distanz (1,5 / 40 / 10 km)"_s},
        {u"Mitteldistanz (70.3)"_s, u"Mitteldistanz 70.3 (1,9 / 90 / 21,1 km)"_s},
        {u"Langdistanz (Ironman)"_s, u"Langdistanz (3,8 / 180 / 42,2 km)"_s},
        {u"Duathlon Kurz (5/20/2,5)"_s, u"Duathlon Sprint (5 km Lauf \u00B7 20 km Rad \u00B7 2,5 km Lauf)"_s},
        {u"Duathlon Kurz (5 / 20 / 2,5 km)"_s, u"Duathlon Sprint (5 km Lauf \u00B7 20 km Rad \u00B7 2,5 km Lauf)"_s},
        {u"Duathlon 10/40/5"_s, u"Duathlon Standard (10 km Lauf \u00B7 40 km Rad \u00B7 5 km Lauf)"_s},
        {u"Duathlon Standard (10 / 40 / 5 km)"_s, u"Duathlon Standard (10 km Lauf \u00B7 40 km Rad \u00B7 5 km Lauf)"_s},
        {u"Aquathlon Kurz (0,5 km Schwimmen / 2,5 km Laufen)"_s, u"Aquathlon Kurz (0,5 km Schwimmen \u00B7 2,5 km Lauf)"_s},
        {u"Aquathlon Standard (1 km Schwimmen / 5 km Laufen)"_s, u"Aquathlon Standard (1 km Schwimmen \u00B7 5 km Lauf)"_s},
        {u"sprintdistanz"_s, u"sprintdistanz"_s},
        {u"Sprintdistanz "_s, u"Sprintdistanz "_s},
        {u"Sprintdistanz (0,75 / 20 / 5 km)"_s, u"Sprintdistanz (0,75 / 20 / 5 km)"_s},
        {u""_s, u""_s},
    };
    for (const auto &[stored, current] : rows)
        EXPECT_EQ(migrateGoal(stored), current) << stored.toStdString();
}

TEST(UniqueInOrderTest, FirstOccurrenceWins) {
    // The second 5 and the second 1 go, while 5 stays ahead of 1: the result follows first
    // appearance, not size.
    EXPECT_EQ(uniqueInOrder(QList<int>{5, 1, 5, 2, 1}), (QList<int>{5, 1, 2}));
    EXPECT_EQ(uniqueInOrder(QStringList{u"b"_s, u"a"_s, u"b"_s}), (QStringList{u"b"_s, u"a"_s}));
    EXPECT_TRUE(uniqueInOrder(QList<int>{}).isEmpty());
}

TEST(SwitchProfileTest, BackToIlvanaWithHerDaysAndNoOverrides) {
    AppStateHarness h;
    // Wires up saving, without which the check of the stored training days at the end could not
    // hold.
    h.start();
    // Moves persona, days and overrides away from their initial values first, so that the checks
    // after the switch cannot pass by themselves.
    h.state.demoProfile.set(DemoProfile::joris);
    h.state.trainingDays.set(makeShared<QList<int>>(QList<int>{1}));
    h.state.planOverrides.set(makeShared<QMap<int, PlannedDay>>(QMap<int, PlannedDay>{{1, {}}}));
    h.state.userSport.set(u"Laufen"_s);
    EXPECT_TRUE(isRealUser(h.state));

    switchProfile(h.state);
    EXPECT_EQ(h.state.demoProfile(), DemoProfile::ilvana);
    EXPECT_EQ(days(h.state), (QList<int>{2, 3, 4, 5, 7}));
    EXPECT_TRUE(h.state.planOverrides()->isEmpty());
    // The days must reach the store as well, or the next start would bring back the single day set
    // above.
    EXPECT_EQ(h.storedText("trainingDays"), "[2,3,4,5,7]");
}

} // namespace
} // namespace tw
