/*
 * Drives the account code against loopback servers that refuse, stall, break off or answer with
 * malformed data, and checks the message shown and the state left behind. A Device holds
 * memory-only state wired to an Account; the tests await its calls or, for pushes, wait for the
 * pushFinished signal. Two separate conditions run through the push tests: pushPending() says that
 * a delayed push is scheduled, while profilePushPending marks a change that the server has not
 * confirmed. Setting a token directly in the state replaces a login where a test needs only the
 * logged-in condition.
 */
#include "account_fixture.h"
#include "online/updates.h"
#include "support/loopback_http.h"
#include "support/temp_env.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

using test::Device;
using test::LoopbackHttp;

// Both calls get the same reply, but 401 has its own text only for login and 409 only for
// registration. A JSON reply without a token, even an empty body, names the status; a body that
// cannot be read as JSON, or a token that is not a string, gives the general text.
TEST(AccountFaults, LoginAndRegistrationTextsForEveryReply) {
    const std::string wrongType = R"({"token":7})";
    const struct {
        const char *what;
        LoopbackHttp::Handler reply;
        const char *login;
        const char *registration;
    } cases[] = {
        {"401", LoopbackHttp::json("{}", 401), "E-Mail oder Passwort stimmt nicht.",
         "Registrierung fehlgeschlagen (Server: 401)."},
        {"409", LoopbackHttp::json("{}", 409), "Anmeldung fehlgeschlagen (Server: 409).",
         "Diese E-Mail ist bereits registriert — melde dich an."},
        {"500", LoopbackHttp::json(R"({"error":"x"})", 500), "Anmeldung fehlgeschlagen (Server: 500).",
         "Registrierung fehlgeschlagen (Server: 500)."},
        {"200 without token", LoopbackHttp::json(R"({"name":"A"})"), "Anmeldung fehlgeschlagen (Server: 200).",
         "Registrierung fehlgeschlagen (Server: 200)."},
        {"empty body", LoopbackHttp::json(""), "Anmeldung fehlgeschlagen (Server: 200).",
         "Registrierung fehlgeschlagen (Server: 200)."},
        {"JSON list", LoopbackHttp::json("[1]"), "Anmeldung fehlgeschlagen (Server: 200).",
         "Registrierung fehlgeschlagen (Server: 200)."},
        {"not JSON", LoopbackHttp::html("<html>"), "Anmeldung fehlgeschlagen — bitte später erneut versuchen.",
         "Registrierung fehlgeschlagen — bitte später erneut versuchen."},
        {"token of the wrong type", LoopbackHttp::json(wrongType),
         "Anmeldung fehlgeschlagen — bitte später erneut versuchen.",
         "Registrierung fehlgeschlagen — bitte später erneut versuchen."},
        {"not UTF-8", LoopbackHttp::json("{\"token\":\"\xff\"}"),
         "Anmeldung fehlgeschlagen — bitte später erneut versuchen.",
         "Registrierung fehlgeschlagen — bitte später erneut versuchen."},
    };
    // A fresh server and device per case keep a token or request of one case from influencing the
    // next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackHttp server;
        server.on("/api/login", c.reply);
        server.on("/api/register", c.reply);
        Device device(server.url());
        EXPECT_EQ(device.await(device.account.login(u"a@b.de"_s, u"geheim123"_s)), QString::fromUtf8(c.login));
        EXPECT_EQ(device.await(device.account.registerAccount(u"a@b.de"_s, u"A"_s, u"geheim123"_s)),
                  QString::fromUtf8(c.registration));
        // Neither call may store a token from a failed reply, not even from one with status 200.
        EXPECT_FALSE(device.state.authToken.get());
    }
}

TEST(AccountFaults, AnUnreachableServerSaysSo) {
    Device device(test::refusedUrl());
    const QString unreachable = u"Server nicht erreichbar — Internetverbindung prüfen."_s;
    EXPECT_EQ(device.await(device.account.login(u"a@b.de"_s, u"geheim123"_s)), unreachable);
    EXPECT_EQ(device.await(device.account.registerAccount(u"a@b.de"_s, u"A"_s, u"geheim123"_s)), unreachable);
    // Deletion needs a token to get as far as the network; without one it answers that no account
    // is logged in.
    device.state.authToken.set(u"t"_s);
    EXPECT_EQ(device.await(device.account.deleteAccount()), unreachable);
    device.await(device.account.refreshStatus());
    EXPECT_EQ(device.state.authToken.get(), u"t"_s) << "offline changes nothing";
}

TEST(AccountFaults, ASilentServerTimesOutAsAFailureNotAsUnreachable) {
    LoopbackHttp server;
    test::Gate gate; // held until the client has given up
    // The reply holds a valid token, so the failure below comes from the waiting alone and not
    // from the content.
    server.on("/api/login", LoopbackHttp::held(gate, LoopbackHttp::json(R"({"token":"late"})")));
    Device device(server.url());
    EXPECT_EQ(device.await(device.account.login(u"a@b.de"_s, u"geheim123"_s)),
              u"Anmeldung fehlgeschlagen — bitte später erneut versuchen."_s);
    EXPECT_FALSE(device.state.authToken.get());
}

TEST(AccountFaults, LocalModeAndFormChecksSendNothing) {
    // Braces are needed: with parentheses around QString() this would declare a function instead
    // of a device.
    Device local{QString()};
    EXPECT_EQ(local.await(local.account.login(u"a@b.de"_s, u"geheim123"_s)),
              u"Kein Server konfiguriert — lokaler Modus."_s);
    EXPECT_EQ(local.await(local.account.registerAccount(u"a@b.de"_s, u"A"_s, u"geheim123"_s)),
              u"Kein Server konfiguriert — lokaler Modus."_s);
    // The missing token is reported here, not the missing server.
    EXPECT_EQ(local.await(local.account.deleteAccount()), u"Kein Konto angemeldet."_s);
    // Even with a token, a changed name schedules no push while there is no server to send it to.
    local.state.authToken.set(u"t"_s);
    local.state.userName.set(u"A"_s);
    EXPECT_FALSE(local.account.pushPending());

    LoopbackHttp server;
    Device device(server.url());
    // Both inputs are wrong here, 7 characters and no at sign, so the message shows which check
    // comes first.
    EXPECT_EQ(device.await(device.account.registerAccount(u"kein-at"_s, u"A"_s, u"1234567"_s)),
              u"Passwort: mindestens 8 Zeichen."_s) << "the password is checked first";
    // Exactly 8 characters pass the length check, which lets the address without a dot after the
    // at sign be the one refused.
    EXPECT_EQ(device.await(device.account.registerAccount(u"a@bde"_s, u"A"_s, u"12345678"_s)),
              u"Bitte eine gültige E-Mail-Adresse eingeben."_s);
    EXPECT_TRUE(server.requests().empty());
}

TEST(AccountFaults, RequestsCarryTheConventions) {
    LoopbackHttp server;
    server.on("/api/register", LoopbackHttp::json(R"({"token":"t/ok+1"})"));
    server.on("/api/me", LoopbackHttp::json(R"({"stravaConnected":true,"polarConnected":"yes"})"));
    server.on("/api/connect-ticket", LoopbackHttp::json(R"({"ticket":"a b/c"})"));
    Device device(server.url());
    // The spaces and capitals show what is normalised: the address is trimmed and lowercased, the
    // name is trimmed, and the password goes out unchanged because its spaces belong to it.
    ASSERT_EQ(device.await(device.account.registerAccount(u" A@B.de "_s, u"  Ann "_s, u" pass wort "_s)), std::nullopt);
    // Taken by position from the front, since a successful registration is followed by a profile
    // push of its own.
    const auto reg = server.requests().at(0);
    EXPECT_EQ(reg.method, "POST");
    EXPECT_EQ(reg.header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(reg.header("User-Agent"), "TIDEWREN/0.9 (Testbetrieb)");
    EXPECT_EQ(reg.header("Authorization"), "");
    // Compared as text, so the order of the keys and the absence of whitespace count too.
    EXPECT_EQ(reg.body, R"({"name":"Ann","email":"a@b.de","password":" pass wort "})");
    EXPECT_FALSE(device.state.userName.get()) << "registration leaves the name to the screen";

    device.await(device.account.refreshStatus());
    EXPECT_EQ(server.requests().back().target, "/api/me");
    EXPECT_EQ(server.requests().back().header("Authorization"), "Bearer t/ok+1");
    EXPECT_TRUE(device.state.stravaConnected.get());
    EXPECT_FALSE(device.state.polarConnected.get()) << "only the JSON value true counts";

    // The ticket is percent-encoded for the query: the space becomes %20 and the slash %2F, so "a
    // b/c" arrives as one value.
    EXPECT_EQ(device.await(device.account.connectUrl(u"strava"_s)).url, server.url() + u"/strava/connect?token=a%20b%2Fc"_s);
}

// Walks each kind of failure through the same steps: the push after registration fails, a retry
// fails, a retry succeeds, and a further retry has nothing to do. The mark must stay set until the
// success.
TEST(AccountFaults, AFailedPushKeepsItsMarkUntilARetryIsConfirmed) {
    const struct {
        const char *what;
        LoopbackHttp::Handler failure;
    } cases[] = {
        {"500", LoopbackHttp::json(R"({"error":"x"})", 500)},
        {"not found", LoopbackHttp::json("{}", 404)},
        {"cut off", [](const httplib::Request &, httplib::Response &response) {
             // Announces 100 bytes and then stops without sending one, so the client sees a reply
             // that starts well and breaks off.
             response.set_content_provider(100, "application/json",
                                           [](size_t, size_t, httplib::DataSink &) { return false; });
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackHttp server;
        server.on("/api/register", LoopbackHttp::json(R"({"token":"t"})"));
        server.on("/api/sync", c.failure);
        Device device(server.url());
        device.state.userName.set(u"Ann"_s);
        // Registration itself succeeds although its push fails; the two results are kept apart.
        ASSERT_EQ(device.await(device.account.registerAccount(u"a@b.de"_s, u"Ann"_s, u"geheim123"_s)), std::nullopt);
        EXPECT_TRUE(device.state.profilePushPending.get()) << "the registration's push failed";

        // Created after the registration, so it records only the retries. Taking each result out
        // of the spy leaves it empty for the next wait.
        QSignalSpy pushes(&device.account, &Account::pushFinished);
        device.account.retryPendingPush(); // still failing
        ASSERT_TRUE(pushes.wait(20000));
        EXPECT_EQ(pushes.takeFirst().at(0), QVariant(false));
        EXPECT_TRUE(device.state.profilePushPending.get());

        // Registering the same path again replaces the failing reply, while the device keeps its
        // state and its mark.
        server.on("/api/sync", LoopbackHttp::json("{}"));
        device.account.retryPendingPush();
        ASSERT_TRUE(pushes.wait(20000));
        EXPECT_EQ(pushes.takeFirst().at(0), QVariant(true));
        EXPECT_FALSE(device.state.profilePushPending.get());
        EXPECT_EQ(nlohmann::json::parse(server.requests().back().body)["userName"], "Ann");

        const auto sent = server.requests().size();
        device.account.retryPendingPush();
        EXPECT_EQ(server.requests().size(), sent) << "nothing unconfirmed, nothing sent";
    }
}

TEST(AccountFaults, LoggingOutDropsTheMarkAndAChangeDuringAPushKeepsIt) {
    LoopbackHttp server;
    test::Gate gate;
    server.on("/api/sync", LoopbackHttp::held(gate, LoopbackHttp::json("{}")));
    Device device(server.url());
    device.state.authToken.set(u"t"_s);
    // Short enough that the first change is sent almost at once; the default wait would only slow
    // the test down.
    device.account.setPushDelay(std::chrono::milliseconds(10));
    QSignalSpy pushes(&device.account, &Account::pushFinished);
    device.state.userGoal.set(u"10 km"_s);
    // The request has reached the server but its reply is held at the gate, so the next change is
    // certain to fall within the push.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().empty(); }, 20000));
    // Must be set before the second change. With the short delay a second push could follow and
    // confirm the marathon, and the mark checked below would be gone.
    device.account.setPushDelay(std::chrono::hours(1));
    device.state.userGoal.set(u"Marathon"_s); // while the first push is on its way
    gate.release();
    ASSERT_TRUE(pushes.wait(20000));
    EXPECT_EQ(pushes.takeFirst().at(0), QVariant(true));
    EXPECT_TRUE(device.state.profilePushPending.get()) << "the server has not seen the marathon yet";

    // At this point both conditions hold, the hour-long wait and the unconfirmed change, and
    // logging out has to end both.
    device.account.logout();
    EXPECT_FALSE(device.state.profilePushPending.get());
    EXPECT_FALSE(device.account.pushPending());
}

// With 401 the token, the address and the connection flag are all dropped; with 500 all three
// stay. Each expectation compares against status != 401, so one body covers both directions.
TEST(AccountFaults, MeAnswering401LogsOutOtherStatusesChangeNothing) {
    for (const int status : {500, 401}) {
        LoopbackHttp server;
        server.on("/api/me", LoopbackHttp::json("{}", status));
        Device device(server.url());
        device.state.authToken.set(u"t"_s);
        device.state.accountEmail.set(u"a@b.de"_s);
        device.state.stravaConnected.set(true);
        device.await(device.account.refreshStatus());
        EXPECT_EQ(device.state.authToken.get().has_value(), status != 401) << status;
        EXPECT_EQ(device.state.accountEmail.get().has_value(), status != 401) << status;
        EXPECT_EQ(device.state.stravaConnected.get(), status != 401) << status;
    }
}

TEST(AccountFaults, DeletionTexts) {
    LoopbackHttp server;
    server.on("/api/account", LoopbackHttp::json("{}", 500));
    Device device(server.url());
    device.state.authToken.set(u"t"_s);
    EXPECT_EQ(device.await(device.account.deleteAccount()), u"Löschen fehlgeschlagen (500)."_s);
    EXPECT_EQ(server.requests().at(0).method, "DELETE");
    // A refused deletion leaves the device logged in, so the user can try again.
    EXPECT_TRUE(device.state.authToken.get());
}

TEST(AccountFaults, ConnectTicketRefusalsSayWhatHappened) {
    const struct {
        const char *what;
        std::optional<LoopbackHttp::Handler> reply; // none: the server is unreachable
        const char *message;
        bool stillLoggedIn;
    } cases[] = {
        {"401", LoopbackHttp::json("{}", 401), "Abgemeldet — die Sitzung ist abgelaufen. Bitte neu anmelden.", false},
        {"503", LoopbackHttp::json("{}", 503), "Verbinden fehlgeschlagen (Server: 503).", true},
        {"no ticket", LoopbackHttp::json(R"({"ticket":5})"), "Verbinden fehlgeschlagen — bitte später erneut versuchen.",
         true},
        {"unreachable", std::nullopt, "Server nicht erreichbar — Internetverbindung prüfen.", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackHttp server;
        if (c.reply)
            server.on("/api/connect-ticket", *c.reply);
        // A case without a reply gets an address that refuses connections; the server started
        // above then goes unused.
        Device device(c.reply ? server.url() : test::refusedUrl());
        device.state.authToken.set(u"t"_s);
        device.state.accountEmail.set(u"a@b.de"_s);
        // Every refusal gives a message and no address. Only 401 also ends the session; the other
        // cases say nothing about whether the token is valid.
        const ConnectTarget target = device.await(device.account.connectUrl(u"polar"_s));
        EXPECT_EQ(target.url, std::nullopt);
        EXPECT_EQ(target.message, QString::fromUtf8(c.message));
        EXPECT_EQ(device.state.authToken().has_value(), c.stillLoggedIn);
        EXPECT_EQ(device.state.accountEmail().has_value(), c.stillLoggedIn);
    }
}

TEST(AccountFaults, ARedirectIsAnAnswerNotAPlaceToSendTheTokenTo) {
    LoopbackHttp server;
    LoopbackHttp elsewhere;
    // The target address is copied into the handler as a std::string. It differs from the server's
    // own address only by the port, which is enough to make it another origin.
    server.on("/api/me", [to = elsewhere.url().toStdString()](const httplib::Request &, httplib::Response &r) {
        r.status = 307;
        r.set_header("Location", to + "/api/me");
    });
    // Were the redirect followed, this reply would switch the connection flag on, so the flag
    // checked below also reveals it.
    elsewhere.on("/api/me", LoopbackHttp::json(R"({"stravaConnected":true})"));
    Device device(server.url());
    device.state.authToken.set(u"t"_s);
    device.await(device.account.refreshStatus());
    EXPECT_TRUE(elsewhere.requests().empty());
    EXPECT_FALSE(device.state.stravaConnected());
    EXPECT_TRUE(device.state.authToken()) << "a redirect is no refusal of the token";
}

// The proxy comes from the environment here; Windows takes it from the system's settings.
#ifndef Q_OS_WIN
TEST(AccountFaults, TokensAndPasswordsTravelOnlyOverHttpsOrToThisMachine) {
    // Whatever leaves for the plain-http server passes this proxy, which sees it all.
    LoopbackHttp proxy;
    proxy.on("http://konto.example/api/version", LoopbackHttp::json(R"({"build":1})"));
    test::ScopedEnv env;
    env.set("http_proxy", proxy.url());
    for (const char *name : {"HTTP_PROXY", "no_proxy", "NO_PROXY"})
        env.unset(name);
    Device device(u"http://konto.example"_s);
    device.state.authToken.set(u"t"_s);
    device.await(device.account.refreshStatus());
    device.await(device.account.pullProfile());
    // Gives the general failure text rather than the unreachable one, although nothing was sent.
    EXPECT_EQ(device.await(device.account.login(u"a@b.de"_s, u"geheim123"_s)),
              u"Anmeldung fehlgeschlagen — bitte später erneut versuchen."_s);
    EXPECT_TRUE(proxy.requests().empty()) << "nothing with a token or a password went out";
    // The update check carries no token and no password. That it arrives at the proxy also proves
    // that the route works, so the empty list above is not due to a wrong setup.
    device.await(checkForUpdate(device.state));
    ASSERT_EQ(proxy.requests().size(), 1u) << "a call without either does";
    // The device still holds a token here; the update check leaves it out.
    EXPECT_EQ(proxy.requests().front().header("Authorization"), "");
}
#endif

} // namespace
} // namespace tw
