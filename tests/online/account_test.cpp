/*
 * Runs the account code against a real server process on loopback, from registration through
 * profile pushes and pulls to deletion, the Polar connection and the update check. LiveServer owns
 * the process and its database folder; Device holds memory-only state, while InstalledDevice keeps
 * its state in a folder so that a restart can be played through. Results are read back from the
 * server, by its log or by a direct request with the device's token, as well as from the device.
 * Registration already sends one push, so the push counts start at 1.
 */
#include "account_fixture.h"
#include "online/polar_sync.h"
#include "online/updates.h"
#include "server_process.h"
#include "support/loopback_http.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

using test::Device;

// The real account server on loopback with a fresh database.
struct LiveServer {
    // A failed start is reported with the process log but does not stop the test, because a
    // constructor cannot use the ASSERT macros.
    explicit LiveServer(std::map<QString, QString> settings = {})
        : process(dir.filePath(u"server.db"_s), std::move(settings)) {
        EXPECT_TRUE(process.start()) << process.log();
    }
    QString url() const { return QString::fromStdString(process.url()); }
    // Counts successful profile uploads by searching the log. Refused ones do not match, since the
    // status 200 is part of the search text, and moving on by one character after each hit finds
    // the next entry.
    int syncPosts() const {
        const std::string log = process.log();
        int n = 0;
        for (std::size_t at = log.find("POST /api/sync 200"); at != std::string::npos;
             at = log.find("POST /api/sync 200", at + 1))
            ++n;
        return n;
    }
    // Must stay declared before process: members are built in this order, and the process is given
    // a path inside this folder. On destruction the process goes first, then the folder.
    QTemporaryDir dir;
    tws::test::ServerProcess process;
};

// Follows one profile from a first device to a second: the phone registers, changes values and
// pushes, then logs out; the laptop logs in and must hold the same values without a further call.
TEST(AccountLive, RegisterPushLogoutAndALoginElsewherePullsTheProfile) {
    LiveServer server;
    Device phone(server.url());
    ASSERT_EQ(phone.await(phone.account.registerAccount(u" Lena@Example.ORG "_s, u"Lena"_s, u"geheim123"_s)),
              std::nullopt);
    EXPECT_EQ(phone.state.accountEmail.get(), u"lena@example.org"_s);
    phone.state.userName.set(u"Lena"_s);
    phone.state.userSport.set(u"Laufen"_s);
    // Given unsorted on purpose; the laptop below receives 2 before 6.
    phone.state.trainingDays.set(makeShared<QList<int>>(QList<int>{6, 2}));
    phone.state.userExtraSports.set(makeShared<QStringList>(QStringList{u"Rad"_s}));
    phone.state.onboardingDone.set(true);
    phone.state.userFtp.set(250); // travels along, pushes nothing by itself
    ASSERT_TRUE(phone.account.pushPending());
    // The first push came with the registration.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.syncPosts() == 2; }, 20000)) << server.process.log();
    // Copied before logging out, which clears the token from the state.
    const std::string phoneToken = phone.state.authToken.get().value_or(QString()).toStdString();
    phone.account.logout();
    EXPECT_FALSE(phone.state.authToken.get());
    // The server forgets the token too: a copy of it opens nothing any more.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // logout() is not awaited, so the server may still accept the copy for a moment; the
            // check repeats until it answers 401.
            const auto me = server.process.get("/api/me", phoneToken);
            return me && me->status == 401;
        },
        20000));

    Device laptop(server.url());
    // The capitals differ from the registered spelling, yet the login finds the same account.
    EXPECT_EQ(laptop.await(laptop.account.login(u"LENA@example.org"_s, u"geheim123"_s)), std::nullopt);
    EXPECT_EQ(laptop.state.userName.get(), u"Lena"_s);
    EXPECT_EQ(laptop.state.userSport.get(), u"Laufen"_s);
    EXPECT_EQ(*laptop.state.trainingDays.get(), (QList<int>{2, 6}));
    EXPECT_EQ(*laptop.state.userExtraSports.get(), QStringList{u"Rad"_s});
    EXPECT_EQ(laptop.state.userFtp.get(), 250);
    EXPECT_TRUE(laptop.state.onboardingDone.get());
    EXPECT_FALSE(laptop.state.polarConnected.get());
    EXPECT_EQ(laptop.await(laptop.account.login(u"lena@example.org"_s, u"falsch123"_s)),
              u"E-Mail oder Passwort stimmt nicht."_s);
    EXPECT_EQ(laptop.await(laptop.account.registerAccount(u"lena@example.org"_s, u"L"_s, u"geheim123"_s)),
              u"Diese E-Mail ist bereits registriert — melde dich an."_s);
}

TEST(AccountLive, FiveChangesWithinThreeSecondsGiveOnePush) {
    LiveServer server;
    Device device(server.url());
    ASSERT_EQ(device.await(device.account.registerAccount(u"a@b.de"_s, u"A"_s, u"geheim123"_s)), std::nullopt);
    // Set before the goal changes, so that the value can be seen travelling with the push they
    // cause.
    device.state.userFtp.set(240);
    EXPECT_FALSE(device.account.pushPending()) << "FTP alone schedules no push";
    ASSERT_EQ(server.syncPosts(), 1) << "the registration's own push";
    // Created after the registration, so its push is not among the recorded ones.
    QSignalSpy pushes(&device.account, &Account::pushFinished);
    // Each value differs from the one before, so all five count as changes. The last repeats the
    // second, and the server must end up with it.
    for (const char *goal : {"5 km", "10 km", "Halbmarathon", "Marathon", "10 km"})
        device.state.userGoal.set(QString::fromUtf8(goal));
    ASSERT_TRUE(pushes.wait(20000));
    EXPECT_EQ(pushes.takeFirst().at(0), QVariant(true));
    // Nothing is left that could send a second one: no wait running, no change unconfirmed.
    EXPECT_FALSE(device.account.pushPending());
    EXPECT_FALSE(device.state.profilePushPending.get());
    const auto sync = nlohmann::json::parse(server.process.get("/api/sync", device.state.authToken.get()->toStdString())->body);
    EXPECT_EQ(sync["sync"]["userGoal"], "10 km") << "the state when the timer fired";
    EXPECT_EQ(sync["sync"]["userFtp"], 240);
    // One push from the registration and one for the five changes together.
    EXPECT_EQ(server.syncPosts(), 2);
    EXPECT_TRUE(pushes.isEmpty());
}

// The profile as the server holds it for this device's token.
nlohmann::json serverProfile(const LiveServer &server, const Device &device) {
    // With no reply, or with a status other than 200, the result is a null JSON value instead of a
    // profile.
    const auto reply = server.process.get("/api/sync", device.state.authToken.get().value_or(QString()).toStdString());
    return reply && reply->status == 200 ? nlohmann::json::parse(reply->body)["sync"] : nlohmann::json();
}

TEST(AccountLive, RegisteringUploadsTheProfileThisDeviceAlreadyHas) {
    LiveServer server;
    Device device(server.url());
    device.state.userName.set(u"Mara"_s);
    device.state.userGoal.set(u"Halbmarathon"_s);
    device.state.trainingDays.set(makeShared<QList<int>>(QList<int>{4, 1}));
    ASSERT_FALSE(device.account.pushPending()) << "logged out, nothing to push to";
    ASSERT_EQ(device.await(device.account.registerAccount(u"mara@example.org"_s, u"Mara"_s, u"geheim123"_s)),
              std::nullopt);
    // Read without a wait, because the push belongs to the registration that was awaited above.
    const auto profile = serverProfile(server, device);
    EXPECT_EQ(profile["userName"], "Mara");
    EXPECT_EQ(profile["userGoal"], "Halbmarathon");
    EXPECT_EQ(profile["trainingDays"], nlohmann::json({1, 4}));
    EXPECT_FALSE(device.state.profilePushPending.get());
}

TEST(AccountLive, AChangeMadeWhileTheServerWasGoneArrivesWhenTheNetworkReturns) {
    LiveServer server;
    Device device(server.url());
    // Without the short delay the change below would sit out the normal wait before its push could
    // fail.
    device.account.setPushDelay(std::chrono::milliseconds(10));
    ASSERT_EQ(device.await(device.account.registerAccount(u"i@j.de"_s, u"I"_s, u"geheim123"_s)), std::nullopt);
    server.process.kill9(); // gone without a word, as behind a lost connection

    QSignalSpy pushes(&device.account, &Account::pushFinished);
    device.state.userGoal.set(u"Marathon"_s);
    ASSERT_TRUE(pushes.wait(20000));
    EXPECT_EQ(pushes.takeFirst().at(0), QVariant(false));
    EXPECT_TRUE(device.state.profilePushPending.get()) << "the failed push is not forgotten";

    // The device keeps the address and the token it had, so the restarted server must answer at
    // the same place and still know the account from its database file.
    ASSERT_TRUE(server.process.start()) << server.process.log();
    device.account.retryPendingPush(); // as the app does when the network returns
    ASSERT_TRUE(pushes.wait(20000));
    EXPECT_EQ(pushes.takeFirst().at(0), QVariant(true));
    EXPECT_FALSE(device.state.profilePushPending.get());
    EXPECT_EQ(serverProfile(server, device)["userGoal"], "Marathon");
}

// A device whose state lives in a folder, started as the app starts it: the file read, the
// token from the credential store, the state restored, every change written, a pending push retried.
struct InstalledDevice {
    // The order matters. The store must be read before anything is restored from it, and the state
    // restored before changes are written back. The retry comes last because it needs the token,
    // the server address and the restored mark. The hook holds this, so the object must stay where
    // it was built.
    InstalledDevice(const QString &dir, const QString &server, OptString token) : store(dir) {
        QCoro::waitFor(store.init());
        state.hooks.schedulePushProfileSync = [this] { account.schedulePush(); };
        state.restoreServerUrl();
        state.authToken.set(std::move(token));
        state.restoreState();
        state.persistOnChange();
        state.serverUrl.set(server);
        account.retryPendingPush();
    }
    // Declared in the order of dependence: the state refers to the store and the clock, the
    // account to the state. Members are built from top to bottom and destroyed in reverse.
    FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(7, 30))};
    Store store;
    AppState state{store, clock, {}};
    Account account{state};
};

TEST(AccountLive, APushStillWaitingWhenTheAppQuitsIsSentAtTheNextStart) {
    LiveServer server;
    QTemporaryDir home;
    OptString token;
    {
        InstalledDevice first(home.path(), server.url(), std::nullopt);
        ASSERT_EQ(QCoro::waitFor(first.account.registerAccount(u"k@l.de"_s, u"K"_s, u"geheim123"_s)), std::nullopt);
        // Carried over by hand to the second start, in place of the credential store.
        token = first.state.authToken.get();
        first.state.userGoal.set(u"10 km"_s);
        // The change is scheduled but not sent; leaving the block now destroys the device together
        // with its timer. What remains is the mark written to the folder.
        ASSERT_TRUE(first.account.pushPending());
    } // quit within the wait
    ASSERT_EQ(server.syncPosts(), 1) << "only the registration's push went out";

    // Opened only after the first device is gone, so two stores do not share the folder. The
    // constructor itself starts the retry, and its result comes in while the spy below waits.
    InstalledDevice second(home.path(), server.url(), token);
    QSignalSpy pushes(&second.account, &Account::pushFinished);
    ASSERT_TRUE(pushes.wait(20000));
    EXPECT_EQ(pushes.takeFirst().at(0), QVariant(true));
    EXPECT_FALSE(second.state.profilePushPending.get());
    const auto reply = server.process.get("/api/sync", token->toStdString());
    ASSERT_TRUE(reply && reply->status == 200);
    EXPECT_EQ(nlohmann::json::parse(reply->body)["sync"]["userGoal"], "10 km");
}

TEST(AccountLive, PullTakesValuesButNeverClearsDaysStockOrOnboarding) {
    LiveServer server;
    Device device(server.url());
    ASSERT_EQ(device.await(device.account.registerAccount(u"c@d.de"_s, u"C"_s, u"geheim123"_s)), std::nullopt);
    const std::string token = device.state.authToken.get()->toStdString();
    // Writes to the server directly, past the device, so that the server holds empty, false and
    // null values against which the local ones can be tested.
    ASSERT_EQ(server.process.post("/api/sync",
                                  R"({"userName":"Server","userScore":77,"trainingDays":[],"extraSports":[],)"
                                  R"("supplementStock":[],"onboardingDone":false,"userGoal":null})",
                                  token)->status,
              200);
    // The edits below would push after the wait; no push may overtake the pull.
    device.account.setPushDelay(std::chrono::hours(1));
    device.state.userName.set(u"Hier"_s);
    device.state.userGoal.set(u"Marathon"_s);
    device.state.trainingDays.set(makeShared<QList<int>>(QList<int>{1, 3}));
    device.state.userExtraSports.set(makeShared<QStringList>(QStringList{u"Schwimmen"_s}));
    device.state.supplementStock.set(makeShared<QStringList>(QStringList{u"Gels"_s}));
    device.state.onboardingDone.set(true);
    // The rules differ by field: the score is taken over, a null goal changes nothing, and an
    // empty list clears the extra sports but neither the training days nor the stock. A finished
    // onboarding is not undone by false.
    device.await(device.account.pullProfile());
    EXPECT_EQ(device.state.userName.get(), u"Hier"_s) << "a name set here stays";
    EXPECT_EQ(device.state.userScore.get(), 77);
    EXPECT_EQ(device.state.userGoal.get(), u"Marathon"_s) << "null clears nothing";
    EXPECT_EQ(*device.state.trainingDays.get(), (QList<int>{1, 3}));
    EXPECT_TRUE(device.state.userExtraSports.get()->isEmpty());
    EXPECT_EQ(*device.state.supplementStock.get(), QStringList{u"Gels"_s});
    EXPECT_TRUE(device.state.onboardingDone.get());
}

TEST(AccountLive, DeletionAndATokenTheServerNoLongerKnowsLogOut) {
    LiveServer server;
    Device device(server.url());
    ASSERT_EQ(device.await(device.account.registerAccount(u"e@f.de"_s, u"E"_s, u"geheim123"_s)), std::nullopt);
    EXPECT_EQ(device.await(device.account.deleteAccount()), std::nullopt);
    EXPECT_FALSE(device.state.authToken.get());
    EXPECT_FALSE(device.state.accountEmail.get());
    // The token went with the first deletion, so the second one is refused on the device.
    EXPECT_EQ(device.await(device.account.deleteAccount()), u"Kein Konto angemeldet."_s);

    // The same address can register again, which shows that the server has really removed the
    // account.
    ASSERT_EQ(device.await(device.account.registerAccount(u"e@f.de"_s, u"E"_s, u"geheim123"_s)), std::nullopt);
    // Set by hand, so that its disappearance below is visible as part of logging out.
    device.state.polarConnected.set(true);
    // Removes the account on the server without telling the device, which still holds its token
    // until it next asks for its status.
    EXPECT_EQ(server.process.admin({u"delete-account"_s, u"e@f.de"_s}).first, 0);
    device.await(device.account.refreshStatus()); // as at the next start
    EXPECT_FALSE(device.state.authToken.get());
    EXPECT_FALSE(device.state.polarConnected.get());
}

TEST(AccountLive, PolarExercisesArriveThroughTheConnectionWithAOneTimeTicket) {
    // Declared before the server that calls it, so it is still there until that process has ended.
    test::LoopbackHttp polar;
    polar.on("/v2/oauth2/token", test::LoopbackHttp::json(R"({"access_token":"pa","x_user_id":1})"));
    polar.on("/v3/users", test::LoopbackHttp::json("{}"));
    // The first exercise carries a UTC offset and a distance, the second has neither but names a
    // detailed sport and a heart rate.
    polar.on("/v3/exercises",
             test::LoopbackHttp::json(R"([{"start_time":"2026-12-14T07:00:00","start_time_utc_offset":60,)"
                                      R"("duration":"PT45M30S","distance":10500,"sport":"RUNNING"},)"
                                      R"({"start_time":"2026-12-15T17:00:00","duration":"PT1H30M","sport":"CYCLING",)"
                                      R"("detailed_sport_info":"ROAD_BIKING","heart_rate":{"average":131}}])"));
    LiveServer server({{u"TIDEWREN_SERVER_POLAR_CLIENT_ID"_s, u"id"_s},
                       {u"TIDEWREN_SERVER_POLAR_CLIENT_SECRET"_s, u"secret"_s},
                       {u"TIDEWREN_SERVER_POLAR_TOKEN_URL"_s, polar.url() + u"/v2/oauth2/token"_s},
                       {u"TIDEWREN_SERVER_POLAR_API_URL"_s, polar.url()}});
    Device device(server.url());
    ASSERT_EQ(device.await(device.account.registerAccount(u"g@h.de"_s, u"G"_s, u"geheim123"_s)), std::nullopt);
    const auto address = device.await(device.account.connectUrl(u"polar"_s)).url;
    ASSERT_TRUE(address);
    EXPECT_FALSE(address->contains(*device.state.authToken.get())) << "a ticket, never the account token";
    // The browser's part: the connect page sends it to Polar, Polar back to the callback.
    httplib::Client browser("127.0.0.1", server.process.port());
    // The client is already bound to host and port, so only the path and the query are passed on.
    const auto start = browser.Get(QUrl(*address).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).toStdString().c_str());
    ASSERT_TRUE(start && start->status == 302);
    // The state value has to come back unchanged in the callback, so it is read out of the
    // redirect address.
    const QUrlQuery query(QUrl(QString::fromStdString(start->get_header_value("Location"))));
    const std::string cookie = start->get_header_value("Set-Cookie");
    // Only the part before the first semicolon, the name and value, belongs in a Cookie header;
    // the attributes after it are for the browser.
    const auto back = browser.Get(("/polar/callback?code=c&state=" + query.queryItemValue(u"state"_s).toStdString()).c_str(),
                                  {{"Cookie", cookie.substr(0, cookie.find(';'))}}); // the browser keeps its cookie
    ASSERT_TRUE(back && back->status == 200);

    // The connection was made in the browser, so the device learns of it only by asking for its
    // status.
    device.await(device.account.refreshStatus());
    ASSERT_TRUE(device.state.polarConnected.get());
    device.await(fetchPolarExercises(device.state));
    const QList<ImportedActivity> activities = *device.state.polarActivities.get();
    ASSERT_EQ(activities.size(), 2);
    // The later exercise comes first although the reply lists it last: index 0 is the ride of 15
    // December, with 1 h 30 min giving 90 minutes.
    EXPECT_EQ(activities[0].sport, u"rad"_s);
    EXPECT_EQ(activities[0].minutes, 90);
    EXPECT_EQ(activities[0].avgHr, 131);
    EXPECT_EQ(activities[1].source, u"Polar-Konto"_s);
    // 45 min 30 s is 45.5 minutes and is rounded up to 46.
    EXPECT_EQ(activities[1].minutes, 46);
    EXPECT_DOUBLE_EQ(activities[1].km, 10.5);
    // 07:00 local time with an offset of 60 minutes is 06:00 in UTC.
    EXPECT_EQ(activities[1].startedAt.toUTC(), QDateTime(QDate(2026, 12, 14), QTime(6, 0), Qt::UTC));
}

TEST(AccountLive, TheServersVersionFileOffersOnlyANewerBuild) {
    for (const int build : {6, 7}) {
        QTemporaryDir files;
        const QString version = files.filePath(u"version.json"_s);
        QFile file(version);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // arg() replaces both places with the same number, so build 7 comes with version 0.9.7.
        file.write(QStringLiteral(R"({"build": %1, "version": "0.9.%1", "notes": null})").arg(build).toUtf8());
        // Closing writes out the buffered text before the server is started on this file.
        file.close();
        LiveServer server(std::map<QString, QString>{{u"TIDEWREN_SERVER_FILES_VERSION"_s, version}});
        Device device(server.url());
        device.await(checkForUpdate(device.state));
        const auto update = device.state.availableUpdate.get();
        // A null pointer stands for no offer. Build 6 must give none and build 7 must give one, so
        // the running build lies right at this boundary.
        EXPECT_EQ(update != nullptr, build == 7) << build;
        if (update) {
            EXPECT_EQ(update->version, u"0.9.7"_s);
        }
    }
}

} // namespace
} // namespace tw
