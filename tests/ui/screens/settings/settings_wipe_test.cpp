/*
 * Checks that a confirmed wipe erases the athlete's data from the running app, the store and the
 * tile cache, and ends the account session. The first test plays two runs on one store directory:
 * a StoredApp is filled, wiped and used once more, then a second StoredApp reads back what is
 * left. The second test deletes the settings screen while the question is still open. The wipe
 * finishes some time after the click, so both tests wait for a sign of its end, the note or the
 * weather refresh, before they check the result.
 */
#include "screens/settings/settings_fixture.h"
#include "core/store.h"
#include "gear/gear_store.h"
#include "online/account.h"
#include "support/loopback_http.h"
#include "support/temp_env.h"
#include "ui/screens/dashboard/dashboard_actions.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw::ui {
namespace {

using test::LoopbackHttp;

// noteShown() compares the whole text, so a different note is not taken for the end of the wipe.
const QString wipedNote = u"Alle lokalen Daten gelöscht — beim nächsten Start beginnt die App von vorn."_s;

// One run of the application on a store file, with the account wired as the app wires it.
struct StoredApp {
    // A Wednesday, so day 3, ticked off after the wipe, is the clock's own day. The members are
    // declared in the order they depend on each other: the state uses store and clock, the account
    // uses the state, and the context uses state and clock. C++ builds them in that order and
    // destroys them in reverse.
    FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(7, 30))};
    Store store;
    AppState state;
    Account account{state};
    AppContext context{state, clock};

    StoredApp(const QString &dir, const QString &server, const QString &tiles)
        : store(dir), state(store, clock, {u"/tmp/HealthData"_s, server}) {
        // The hooks and services capture this, so a StoredApp has to stay where it was built.
        state.hooks.schedulePushProfileSync = [this] { account.schedulePush(); };
        state.hooks.restoreGear = [this] { restoreGear(state); };
        // The order counts: init() runs to its end before the state is read from the store, and
        // changes are persisted only after that.
        test::runTask(store.init());
        state.restoreState();
        state.persistOnChange();
        context.services.logout = [this] { account.logout(); };
        context.services.tileCacheDir = tiles;
    }
};

// A run in December 2026. The days used, 10 and 12, lie before the clock's 16th, so the date alone
// tells them from the entry made after the wipe.
ImportedActivity run(int day) {
    ImportedActivity activity;
    activity.source = u"Manuell"_s;
    activity.sport = u"Laufen"_s;
    activity.startedAt = QDateTime(QDate(2026, 12, day), QTime(18, 0));
    activity.minutes = 40;
    activity.km = 8.0;
    return activity;
}

// Everything an athlete leaves behind in a few weeks, logged in to the account.
void fillWithALife(StoredApp &app) {
    AppState &s = app.state;
    // A value equal to a first start's would prove nothing later. So the training days are 1 and 3
    // against 2, 3, 4, 5, 7, the demo profile is joris against ilvana, and the theme is dark
    // against light.
    s.userName.set(u"Ilvana"_s);
    s.userSport.set(u"Laufen"_s);
    s.userGoal.set(u"10 km"_s);
    s.userWeightKg.set(61);
    s.onboardingDone.set(true);
    s.trainingDays.set(makeShared<QList<int>>(QList<int>{1, 3}));
    s.userExtraSports.set(makeShared<QStringList>(QStringList{u"Schwimmen"_s}));
    s.supplementStock.set(makeShared<QStringList>(QStringList{u"Gels"_s, u"Koffein"_s}));
    s.demoProfile.set(DemoProfile::joris);
    s.weatherCity.set(u"Leipzig"_s);
    s.themeModeNotifier.set(ThemeModeSetting::dark);
    s.manualActivities.set(makeShared<QList<ImportedActivity>>(QList<ImportedActivity>{run(10), run(12)}));
    s.planOverrides.set(makeShared<QMap<int, PlannedDay>>(
        QMap<int, PlannedDay>{{4, PlannedDay{4, u"Ruhetag"_s, u"frei"_s, WorkoutType::rest}}}));
    changeGear(s, [](QList<GearItem> &gear) { gear.append(GearItem{u"g1"_s, u"Pegasus"_s, u"lauf"_s, {}}); });
    s.authToken.set(u"tok-1"_s);
    s.accountEmail.set(u"ilvana@example.org"_s);
}

// Deferred deletions are flushed first, so a dialog that was closed and marked for deletion is no
// longer among the children. Returns null if none is visible.
QDialog *openDialog(const QWidget &screen) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QDialog *d : screen.findChildren<QDialog *>())
        if (d->isVisible())
            return d;
    return nullptr;
}

// Looks at the text of the first SnackBar found, not at its visibility; without one the answer is
// false.
bool noteShown(const QWidget &screen) {
    const auto *bar = screen.findChild<SnackBar *>();
    return bar && bar->text() == wipedNote;
}

TEST(SettingsWipe, ErasesEverythingEndsTheSessionAndOnlyWhatFollowsSurvivesARestart) {
    test::TempHome home;
    QTemporaryDir tiles;
    QDir(tiles.path()).mkpath(u"14/8529/5480"_s);
    test::writeAll(tiles.filePath(u"14/8529/5480/1.png"_s), "tile");
    LoopbackHttp server;
    server.on("/api/logout", LoopbackHttp::json("{}"));
    QString oldTesterId;
    {
        // The block ends this run, screen first and then app, before a second one opens the same
        // directory.
        StoredApp app(home.stateDir(), server.url(), tiles.path());
        fillWithALife(app);
        oldTesterId = *app.state.testerId();
        SettingsScreen screen(app.context);
        screen.resize(800, 700);
        screen.show();
        auto *wipe = screen.findChild<TileRow *>(u"wipeRow"_s);

        wipe->click();
        ASSERT_TRUE(openDialog(screen));
        EXPECT_EQ(test::visibleText(*openDialog(screen), u"dialogTitle"_s), u"Wirklich alles löschen?"_s);
        QTest::keyClick(openDialog(screen), Qt::Key_Escape);
        EXPECT_EQ(app.state.userName(), u"Ilvana"_s) << "declined: nothing happens";

        wipe->click();
        openDialog(screen)->findChild<QPushButton *>(u"confirmButton"_s)->click();
        // The state is read only after the note, since the click returns before the wipe is
        // through.
        ASSERT_TRUE(QTest::qWaitFor([&screen] { return noteShown(screen); }, 5000));

        // The session ended here and, best effort, on the server; nothing is pushed.
        EXPECT_EQ(app.state.authToken(), std::nullopt);
        EXPECT_EQ(app.state.accountEmail(), std::nullopt);
        EXPECT_FALSE(app.account.pushPending());
        // The logout request travels on its own and may reach the server after the note is up, so
        // it gets its own wait.
        ASSERT_TRUE(QTest::qWaitFor([&server] { return !server.requests().empty(); }, 5000));
        // Compares the full list, so a profile push would show up as an extra target.
        EXPECT_EQ(server.targets(), std::vector<std::string>{"/api/logout"});
        // The request still carries the old token, although the state has already dropped it.
        EXPECT_EQ(server.requests().front().header("Authorization"), "Bearer tok-1");

        // The running app is a first start's.
        const AppState &s = app.state;
        EXPECT_EQ(s.userName(), std::nullopt);
        EXPECT_EQ(s.userSport(), std::nullopt);
        EXPECT_EQ(s.userGoal(), std::nullopt);
        EXPECT_EQ(s.userWeightKg(), std::nullopt);
        EXPECT_FALSE(s.onboardingDone());
        EXPECT_EQ(*s.trainingDays(), (QList<int>{2, 3, 4, 5, 7}));
        EXPECT_EQ(s.demoProfile(), DemoProfile::ilvana);
        EXPECT_EQ(s.weatherCity(), QString());
        EXPECT_EQ(s.themeModeNotifier(), ThemeModeSetting::light);
        EXPECT_TRUE(s.manualActivities()->isEmpty());
        EXPECT_TRUE(s.planOverrides()->isEmpty());
        EXPECT_TRUE(s.userGear()->isEmpty());
        EXPECT_EQ(s.serverUrl(), server.url());
        EXPECT_NE(s.testerId(), oldTesterId) << "a new installation, a new tester id";
        // The cache folder itself has to go, not just the tile in it.
        EXPECT_FALSE(QDir(tiles.path()).exists()) << "cached tiles show where the athlete trains";

        // What the athlete does next is kept: a day ticked off on the dashboard.
        DashboardActions(app.context, nullptr).markDayDone(PlannedDay{3, u"Lockerer Lauf"_s, u"40 min"_s, WorkoutType::base});
    }
    StoredApp restarted(home.stateDir(), server.url(), tiles.path());
    const AppState &s = restarted.state;
    // ASSERT, because front() below needs an entry. The runs of days 10 and 12 would make it
    // three.
    ASSERT_EQ(s.manualActivities()->size(), 1) << "only the entry made after the wipe";
    EXPECT_EQ(s.manualActivities()->front().startedAt.date(), QDate(2026, 12, 16));
    // The restart reads what the store holds: every item the life above set is back at its first value.
    EXPECT_EQ(s.userName(), std::nullopt);
    EXPECT_EQ(s.userSport(), std::nullopt);
    EXPECT_EQ(s.userGoal(), std::nullopt);
    EXPECT_EQ(s.userWeightKg(), std::nullopt);
    EXPECT_EQ(*s.trainingDays(), (QList<int>{2, 3, 4, 5, 7}));
    EXPECT_TRUE(s.userExtraSports()->isEmpty());
    // An AppState on which restoreState() was not called still has its built-in stock, so it
    // serves as the reference and the list need not be repeated here.
    EXPECT_EQ(*s.supplementStock(), *AppState(restarted.store, restarted.clock, {}).supplementStock())
        << "the first start's stock";
    EXPECT_EQ(s.planOverrides()->keys(), QList<int>{3}) << "only the day ticked off after the wipe";
    EXPECT_EQ(s.themeModeNotifier(), ThemeModeSetting::light);
    EXPECT_FALSE(s.onboardingDone());
    EXPECT_TRUE(s.userGear()->isEmpty());
    EXPECT_EQ(s.demoProfile(), DemoProfile::ilvana);
    EXPECT_EQ(s.weatherCity(), QString());
    EXPECT_EQ(s.accountEmail(), std::nullopt);
    // Asks the store directly, so a token left on disk would be noticed whatever the state makes
    // of it.
    EXPECT_FALSE(restarted.store.getString(u"authToken"_s));
    EXPECT_NE(s.testerId(), oldTesterId);
    // The server has served both runs, so this count also covers the restart.
    EXPECT_EQ(server.targets().size(), 1u) << "no profile push after the wipe";
}

TEST(SettingsWipe, MessageOnlyWhileTheScreenExists) {
    test::SettingsFixture f;
    QTemporaryDir tiles;
    f.context.services.tileCacheDir = tiles.path();
    // The probe for the wipe: it must be false again at the end.
    f.state.onboardingDone.set(true);
    QWidget window;
    window.resize(800, 700);
    auto *screen = new SettingsScreen(f.context, &window);
    screen->resize(800, 700);
    window.show();
    screen->findChild<TileRow *>(u"wipeRow"_s)->click();
    // Searched from the window, not the screen: the question has to outlive the screen deleted
    // below.
    QDialog *confirm = window.findChild<QDialog *>();
    ASSERT_TRUE(confirm);
    delete screen; // the athlete left the settings; the question stays over the window
    confirm->findChild<QPushButton *>(u"confirmButton"_s)->click();
    // Its last step fetches the weather anew.
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.weatherRefreshes == 1; }, 5000)) << "the wipe still runs";
    EXPECT_FALSE(f.state.onboardingDone());
    // Lets a note that was queued behind the last step appear before the check that there is none.
    QCoreApplication::processEvents();
    const SnackBar *bar = window.findChild<SnackBar *>();
    // The message is evaluated only when the check fails, and then bar is not null.
    EXPECT_FALSE(bar) << bar->text().toStdString();
}

} // namespace
} // namespace tw::ui
