/*
 * Connects accounts to Polar and Strava through the real server, with a loopback HTTP server in
 * the providers' place. The account token buys a ticket, the ticket buys a redirect with a state
 * and a cookie, and the callback needs both of these to store a connection. The tests run that
 * path whole or bend one step of it: a used ticket, a state at the wrong provider, a missing
 * cookie, a refused code. Others look into the grants and connections tables, and the last ones
 * read Polar's exercise list over such a connection. The fake's settings have to be given when the
 * server is made.
 */
#include "auth/secrets.h"
#include "server_fixture.h"
#include "store/account_store.h"
#include "support/loopback_http.h"

#include <QDateTime>
#include <QSqlQuery>

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <functional>

namespace tws::test {
namespace {

// Polar and Strava as this server talks to them: token endpoints, AccessLink's user
// registration and exercise list.
struct FakeProviders {
    // A test calls on() again for a path to change its answer, also while the server is running.
    tw::test::LoopbackHttp http;

    // Both providers agree to everything by default, so a test states only the answer it wants to
    // be different.
    FakeProviders() {
        http.on("/v2/oauth2/token", tw::test::LoopbackHttp::json(
                                        R"({"access_token":"polar-access","token_type":"bearer","x_user_id":4711})"));
        http.on("/v3/users", tw::test::LoopbackHttp::json(R"({"polar-user-id":4711})"));
        http.on("/oauth/token", tw::test::LoopbackHttp::json(
                                    R"({"access_token":"strava-access","refresh_token":"strava-refresh",)"
                                    R"("expires_at":1900000000,"athlete":{"id":99}})"));
    }
    // The ids follow the pattern provider + "-id", which begin() relies on. Polar's API address is
    // the bare base, as the server adds /v3/users and /v3/exercises itself.
    std::map<QString, QString> settings() const {
        const QString base = http.url();
        return {{QStringLiteral("TIDEWREN_SERVER_POLAR_CLIENT_ID"), QStringLiteral("polar-id")},
                {QStringLiteral("TIDEWREN_SERVER_POLAR_CLIENT_SECRET"), QStringLiteral("polar-secret")},
                {QStringLiteral("TIDEWREN_SERVER_POLAR_AUTHORIZE_URL"), base + QStringLiteral("/oauth2/authorization")},
                {QStringLiteral("TIDEWREN_SERVER_POLAR_TOKEN_URL"), base + QStringLiteral("/v2/oauth2/token")},
                {QStringLiteral("TIDEWREN_SERVER_POLAR_API_URL"), base},
                {QStringLiteral("TIDEWREN_SERVER_STRAVA_CLIENT_ID"), QStringLiteral("strava-id")},
                {QStringLiteral("TIDEWREN_SERVER_STRAVA_CLIENT_SECRET"), QStringLiteral("strava-secret")},
                {QStringLiteral("TIDEWREN_SERVER_STRAVA_AUTHORIZE_URL"), base + QStringLiteral("/oauth/authorize")},
                {QStringLiteral("TIDEWREN_SERVER_STRAVA_TOKEN_URL"), base + QStringLiteral("/oauth/token")}};
    }
    // The newest request whose target begins with path, so one with a query behind it matches too;
    // null when there was none. The pointer leads into a buffer that the next call on the same
    // thread overwrites, so finish with one result before asking for another.
    const tw::test::SeenRequest *last(const std::string &path) const {
        static thread_local std::vector<tw::test::SeenRequest> seen;
        seen = http.requests();
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->target.rfind(path, 0) == 0)
                return &*it;
        return nullptr;
    }
};

class Providers : public ServerTest {
protected:
    // The helpers check with EXPECT, because ASSERT cannot return from a function that gives a
    // value. A failed step is recorded and the test goes on.
    std::string ticket(ServerProcess &s, const std::string &token) {
        const auto reply = s.post("/api/connect-ticket", "{}", token);
        EXPECT_EQ(status(reply), 200);
        EXPECT_EQ(body(reply)["expiresIn"], 300);
        return body(reply).value("ticket", "");
    }
    // The provider's page the connect page sends the browser to, and the cookie it sets there.
    struct Consent {
        std::string state;
        std::string cookie; // "name=value", as the browser sends it back
        std::string scope;  // what the provider is to ask the athlete for

        // "tidewren_strava_consent=abc" gives "abc". The server's digest of a state is made with
        // this value, not with the whole cookie.
        std::string nonce() const { return cookie.substr(cookie.find('=') + 1); }
    };
    Consent begin(ServerProcess &s, const std::string &provider, const std::string &token) {
        const auto start = s.get("/" + provider + "/connect?token=" + ticket(s, token));
        EXPECT_EQ(status(start), 302);
        // Without a reply there are no headers to read; the empty consent makes the caller's own
        // checks fail.
        if (!start)
            return {};
        const std::string setCookie = start->get_header_value("Set-Cookie");
        // Lax still lets the browser send the cookie when the provider's page leads it back here
        // with a GET. Strict would hold it back on that cross-site step, and no consent could be
        // completed.
        EXPECT_NE(setCookie.find("; HttpOnly; SameSite=Lax"), std::string::npos) << setCookie;
        // 900 seconds are the 15 minutes that a state lasts. A shorter cookie would end a consent
        // whose state is still good.
        EXPECT_NE(setCookie.find("; Max-Age=900;"), std::string::npos) << "as long as the state: " << setCookie;
        EXPECT_NE(setCookie.find("; Path=/" + provider + ";"), std::string::npos) << setCookie;
        const QUrl authorize(QString::fromStdString(start->get_header_value("Location")));
        const QUrlQuery query(authorize);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("client_id")).toStdString(), provider + "-id");
        EXPECT_EQ(query.queryItemValue(QStringLiteral("response_type")), QStringLiteral("code"));
        // Fully decoded, so that an address sent with %3A and %2F compares equal to the plain one.
        EXPECT_EQ(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded).toStdString(),
                  s.url() + "/" + provider + "/callback");
        // Cuts at the first semicolon: "name=value; Max-Age=900" leaves "name=value", as a browser
        // sends back no attributes.
        return {query.queryItemValue(QStringLiteral("state")).toStdString(), setCookie.substr(0, setCookie.find(';')),
                query.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded).toStdString()};
    }
    // The provider's redirect back, in a browser that holds the cookie (or none).
    static httplib::Result callback(ServerProcess &s, const std::string &provider, const std::string &state,
                                    const std::string &cookie) {
        httplib::Headers headers;
        // Another cookie goes first, so the server has to find its own among several. An empty
        // cookie sends no header at all.
        if (!cookie.empty())
            headers.emplace("Cookie", "other=1; " + cookie);
        return s.client()->Get(("/" + provider + "/callback?code=the-code&state=" + state).c_str(), headers);
    }
    // Follows the connect page to the provider and back, as the browser would; the
    // callback's page.
    httplib::Result connect(ServerProcess &s, const std::string &provider, const std::string &token) {
        const Consent consent = begin(s, provider, token);
        return callback(s, provider, consent.state, consent.cookie);
    }
};

TEST_P(Providers, EachProviderConnectsThroughAOneTimeTicket) {
    FakeProviders fake;
    ServerProcess &s = server(fake.settings());
    const struct {
        std::string provider;
        std::string scope; // empty: none asked for
        std::string tokenPath;
        // Polar gets id and secret in a Basic header. Strava gets the secret in the form, so its
        // header is expected to be empty.
        std::string exchangeAuthorization;
        std::string exchangeForm; // a part of the exchange's form beside the code
        Json me;
    } cases[] = {
        {"polar", "", "/v2/oauth2/token", "Basic cG9sYXItaWQ6cG9sYXItc2VjcmV0", // polar-id:polar-secret
         "grant_type=authorization_code", Json::parse(R"({"stravaConnected":false,"polarConnected":true})")},
        {"strava", "read,activity:read", "/oauth/token", "", "client_secret=strava-secret",
         Json::parse(R"({"stravaConnected":true,"polarConnected":false})")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.provider);
        // A new account for each provider, so that the expected answer shows one connection as
        // true and the other as false.
        const std::string token = s.registerAccount(uniqueEmail());
        const Consent consent = begin(s, c.provider, token);
        EXPECT_EQ(consent.scope, c.scope);
        const auto page = callback(s, c.provider, consent.state, consent.cookie);
        ASSERT_EQ(status(page), 200) << page->body;
        EXPECT_NE(page->body.find("Verbunden — du kannst dieses Fenster schließen."), std::string::npos);
        const auto *exchange = fake.last(c.tokenPath);
        ASSERT_TRUE(exchange);
        EXPECT_EQ(exchange->header("Authorization"), c.exchangeAuthorization);
        EXPECT_NE(exchange->body.find("code=the-code"), std::string::npos) << exchange->body;
        EXPECT_NE(exchange->body.find(c.exchangeForm), std::string::npos) << exchange->body;
        EXPECT_EQ(body(s.get("/api/me", token)), c.me);
    }
    // Polar also hears of the user, with the token it just gave.
    const auto *user = fake.last("/v3/users");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->header("Authorization"), "Bearer polar-access");
    // Neither ticket nor state nor code reach the log.
    EXPECT_EQ(s.log().find("the-code"), std::string::npos);
    EXPECT_EQ(s.log().find("token="), std::string::npos);
}

TEST_P(Providers, TicketsAreOneTimeAndTheAccountTokenIsNoTicket) {
    FakeProviders fake;
    ServerProcess &s = server(fake.settings());
    const std::string token = s.registerAccount(uniqueEmail());
    const std::string once = ticket(s, token);
    // Opening the connect page spends the ticket, even though this consent is never finished.
    EXPECT_EQ(status(s.get("/polar/connect?token=" + once)), 302);
    const auto reused = s.get("/polar/connect?token=" + once);
    EXPECT_EQ(status(reused), 400);
    EXPECT_NE(reused->body.find("abgelaufen oder wurde schon benutzt"), std::string::npos);
    // The account token works in the Authorization header only; taken here, it would have to
    // travel in an address.
    EXPECT_EQ(status(s.get("/polar/connect?token=" + token)), 400);
    EXPECT_EQ(status(s.get("/polar/connect")), 400);
    EXPECT_EQ(body(s.get("/api/me", token)), Json::parse(R"({"stravaConnected":false,"polarConnected":false})"));
}

// "expired" for the page that says the link or the consent ran out or was used, else what came.
std::string outcome(const httplib::Result &page) {
    if (!page)
        return "no reply";
    // The status alone does not decide: a callback from another browser is answered with 400 too,
    // but with a different text.
    if (page->status == 400 && page->body.find("abgelaufen oder wurde schon benutzt") != std::string::npos)
        return "expired";
    // Status and the start of the page, so that a failed comparison shows what the server really
    // said.
    return std::to_string(page->status) + " " + page->body.substr(0, 300);
}

TEST_P(Providers, AStateWorksOnceAndOnlyForItsProvider) {
    FakeProviders fake;
    ServerProcess &s = server(fake.settings());
    const std::string token = s.registerAccount(uniqueEmail());
    // Polar's state and nonce, brought to Strava's callback under Strava's cookie name.
    const Consent polar = begin(s, "polar", token);
    // State and nonce belong together and the cookie has the name for Strava, so the provider is
    // the one thing left that does not fit.
    EXPECT_EQ(outcome(callback(s, "strava", polar.state, "tidewren_strava_consent=" + polar.nonce())), "expired");
    const Consent strava = begin(s, "strava", token);
    // The cookie is real and only the state is made up. This try must not use up the waiting
    // consent, which is completed below.
    EXPECT_EQ(outcome(callback(s, "strava", "forged", strava.cookie)), "expired");
    EXPECT_EQ(body(s.get("/api/me", token)), Json::parse(R"({"stravaConnected":false,"polarConnected":false})"));

    ASSERT_EQ(status(callback(s, "strava", strava.state, strava.cookie)), 200);
    EXPECT_EQ(outcome(callback(s, "strava", strava.state, strava.cookie)), "expired") << "the same state again";
}

// When the grant stored under this digest runs out; 0 when there is none.
qint64 grantExpiry(const Database &db, const std::string &digest) {
    QSqlQuery &query = run(db.connection(), QStringLiteral("SELECT expires_at FROM grants WHERE digest = ?"),
                           {QString::fromStdString(digest)});
    // 0 also fails the lower bound of the lifetime check, so a digest that was not found cannot
    // pass for a short lifetime.
    const qint64 expiresAt = query.next() ? query.value(0).toLongLong() : 0;
    query.finish();
    return expiresAt;
}
// As if the grant had run out a second ago.
void backdateGrant(const Database &db, const std::string &digest) {
    // The column holds milliseconds since the epoch, so 1000 is one second.
    run(db.connection(), QStringLiteral("UPDATE grants SET expires_at = ? WHERE digest = ?"),
        {QDateTime::currentMSecsSinceEpoch() - 1000, QString::fromStdString(digest)});
}

TEST_P(Providers, ATicketLastsFiveMinutesAndAStateFifteen) {
    FakeProviders fake;
    ServerProcess &s = server(fake.settings());
    const std::string token = s.registerAccount(uniqueEmail());
    // A grant as stored, and its use by the browser.
    struct Grant {
        std::string digest;
        // Holds copies of the ticket or consent, as the locals in make() are gone by the time it
        // is called.
        std::function<httplib::Result()> use;
    };
    constexpr qint64 minute = 60 * 1000;
    const struct {
        const char *what;
        qint64 lifetimeMs;
        std::function<Grant()> make;
    } cases[] = {
        {"ticket", 5 * minute,
         [&] {
             const std::string once = ticket(s, token);
             return Grant{tokenDigest(once), [&s, once] { return s.get("/polar/connect?token=" + once); }};
         }},
        {"state", 15 * minute,
         [&] {
             const Consent consent = begin(s, "polar", token);
             // The digest covers state and nonce joined by a dot. If the server joins them in
             // another way, grantExpiry() finds no row and gives 0.
             return Grant{tokenDigest(consent.state + "." + consent.nonce()),
                          [&s, consent] { return callback(s, "polar", consent.state, consent.cookie); }};
         }},
    };
    const Database db = database();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The server sets the expiry at some moment between the two readings. With 1000 before and
        // 1040 after, a ticket of 300000 ms must end between 301000 and 301040.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const Grant grant = c.make();
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        const qint64 expiresAt = grantExpiry(db, grant.digest);
        EXPECT_GE(expiresAt, before + c.lifetimeMs);
        EXPECT_LE(expiresAt, after + c.lifetimeMs);
        // Moves the stored end into the past instead of waiting minutes for it. The grant is
        // otherwise unused, so its age is the only reason left to refuse it.
        backdateGrant(db, grant.digest);
        EXPECT_EQ(outcome(grant.use()), "expired");
    }
    db.release();
    EXPECT_FALSE(body(s.get("/api/me", token))["polarConnected"].get<bool>());
}

TEST_P(Providers, OnlyTheBrowserThatBeganTheConsentCompletesIt) {
    FakeProviders fake;
    ServerProcess &s = server(fake.settings());
    const std::string token = s.registerAccount(uniqueEmail());
    const Consent consent = begin(s, "polar", token);
    // A victim's browser sent the attacker's link: no cookie, or another consent's.
    const auto foreign = callback(s, "polar", consent.state, "");
    EXPECT_EQ(status(foreign), 400);
    EXPECT_NE(foreign->body.find("in einem anderen Browser begonnen"), std::string::npos);
    // This cookie has the right name and a real nonce, but the nonce belongs to another account's
    // consent.
    const Consent other = begin(s, "polar", s.registerAccount(uniqueEmail()));
    EXPECT_EQ(status(callback(s, "polar", consent.state, other.cookie)), 400);
    EXPECT_FALSE(body(s.get("/api/me", token))["polarConnected"].get<bool>());

    // Two callbacks were refused with this state, and it still works: a try from a foreign browser
    // must not use up the grant, or it could spoil the consent of the browser that began it.
    const auto own = callback(s, "polar", consent.state, consent.cookie);
    EXPECT_EQ(status(own), 200);
    EXPECT_NE(own->get_header_value("Set-Cookie").find("Max-Age=0"), std::string::npos) << "the cookie is used up";
    EXPECT_TRUE(body(s.get("/api/me", token))["polarConnected"].get<bool>());
}

TEST_P(Providers, AProviderThatRefusesTheCodeLeavesNoConnection) {
    FakeProviders fake;
    // Replaces the good answer of the constructor. The provider's 400 is not passed on: the
    // browser sees 502, as the failure lies behind this server.
    fake.http.on("/v2/oauth2/token", tw::test::LoopbackHttp::json(R"({"error":"invalid_grant"})", 400));
    ServerProcess &s = server(fake.settings());
    const std::string token = s.registerAccount(uniqueEmail());
    const auto page = connect(s, "polar", token);
    EXPECT_EQ(status(page), 502);
    EXPECT_NE(page->body.find("nicht zustande gekommen"), std::string::npos);
    EXPECT_FALSE(body(s.get("/api/me", token))["polarConnected"].get<bool>());
}

TEST_P(Providers, DeletingTheAccountRemovesProviderTokensAndPendingGrants) {
    FakeProviders fake;
    ServerProcess &s = server(fake.settings());
    const std::string email = uniqueEmail();
    const std::string token = s.registerAccount(email);
    ASSERT_EQ(status(connect(s, "polar", token)), 200);
    ASSERT_EQ(status(connect(s, "strava", token)), 200);
    // Left unspent on purpose, as it is one of the two grants counted below. The tickets that
    // connect() and begin() draw are spent at once and leave no row.
    ticket(s, token);
    begin(s, "strava", token); // a consent left open: its state waits
    const Database db = database();
    // The id is looked up while the account exists; after the deletion the e-mail would lead
    // nowhere, and the rows could not be counted.
    const auto account = AccountStore(db).accountByEmail(QString::fromStdString(email));
    ASSERT_TRUE(account);
    const auto rows = [&](const char *table) {
        // A table name cannot be a bound value, so it is put into the text; the callers pass
        // literals only.
        QSqlQuery &query =
            run(db.connection(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE account_id = ?").arg(QLatin1String(table)),
                {account->id});
        // -1 keeps a failed read apart from an empty table, which the checks after the deletion
        // expect.
        const qint64 count = query.next() ? query.value(0).toLongLong() : -1;
        query.finish();
        return count;
    };
    ASSERT_EQ(rows("connections"), 2);
    ASSERT_EQ(rows("grants"), 2) << "a ticket and a state";

    ASSERT_EQ(status(s.del("/api/account", token)), 200);
    EXPECT_EQ(rows("connections"), 0);
    EXPECT_EQ(rows("grants"), 0);
    db.release();
}

TEST_P(Providers, WithoutClientIdsTheConnectPageSaysSo) {
    ServerProcess &s = server();
    const std::string token = s.registerAccount(uniqueEmail());
    for (const std::string provider : {"polar", "strava"}) {
        // The ticket is given even without client ids; the refusal comes from the connect page.
        const auto page = s.get("/" + provider + "/connect?token=" + ticket(s, token));
        EXPECT_EQ(status(page), 503);
        EXPECT_NE(page->body.find("auf diesem Server nicht eingerichtet"), std::string::npos) << provider;
    }
}

std::string accessLinkExercises(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        // Oldest first, as AccessLink lists them; day i of 2026, 07:00 local at UTC+1.
        const QDate day = QDate(2026, 1, 1).addDays(i);
        // The distance carries the index, so an entry can be told from its neighbours: number 149
        // has 10649. Odd entries have a detailed sport, even ones an empty one, to try both ways
        // of naming the sport.
        list.push_back(Json{{"id", i},
                            {"start_time", day.toString(Qt::ISODate).toStdString() + "T07:00:00"},
                            {"start_time_utc_offset", 60},
                            {"duration", "PT1H5M30S"},
                            {"distance", 10500.0 + i},
                            {"heart_rate", {{"average", 140}, {"maximum", 170}}},
                            {"sport", i % 2 ? "CYCLING" : "RUNNING"},
                            {"detailed_sport_info", i % 2 ? "ROAD_BIKING" : ""}});
    }
    return list.dump();
}

TEST_P(Providers, PolarExercisesNewestFirstAtMost100InTheAppsShape) {
    FakeProviders fake;
    // 150 entries, so that the limit of 100 has something to cut.
    fake.http.on("/v3/exercises", tw::test::LoopbackHttp::json(accessLinkExercises(150)));
    ServerProcess &s = server(fake.settings());
    const std::string token = s.registerAccount(uniqueEmail());
    EXPECT_EQ(body(s.get("/api/polar/exercises", token)), Json::parse(R"({"exercises":[]})")) << "not connected";
    ASSERT_EQ(status(connect(s, "polar", token)), 200);

    const auto reply = s.get("/api/polar/exercises", token);
    ASSERT_EQ(status(reply), 200);
    const Json exercises = body(reply)["exercises"];
    ASSERT_EQ(exercises.size(), 100u);
    // Entry 149, the last one listed: 149 days after 1 January is 30 May, and the offset of 60
    // minutes becomes +01:00. Its index is odd, so the detailed sport is used.
    EXPECT_EQ(exercises[0], Json::parse(R"({"startDate":"2026-05-30T07:00:00+01:00","durationIso":"PT1H5M30S",)"
                                        R"("sport":"ROAD_BIKING","distanceM":10649.0,"avgHr":140})"));
    // Entry 148 has an empty detailed sport, so the plain one stands in.
    EXPECT_EQ(exercises[1]["sport"], "RUNNING");
    // The hundredth from the end is entry 50, 50 days after 1 January; entries 0 to 49 are left
    // out.
    EXPECT_EQ(exercises[99]["startDate"], "2026-02-20T07:00:00+01:00");
    EXPECT_EQ(fake.last("/v3/exercises")->header("Authorization"), "Bearer polar-access");

    // Asked again within the minute: the same list, and Polar is not asked again.
    const auto polarCalls = [&] {
        const auto seen = fake.http.requests();
        return std::count_if(seen.begin(), seen.end(),
                             [](const auto &request) { return request.target.rfind("/v3/exercises", 0) == 0; });
    };
    const auto calls = polarCalls();
    // From here on Polar would answer with an error, so a second request to it would show in the
    // reply as well as in the count.
    fake.http.on("/v3/exercises", tw::test::LoopbackHttp::json("{}", 500));
    EXPECT_EQ(body(s.get("/api/polar/exercises", token)), body(reply));
    EXPECT_EQ(polarCalls(), calls);
}

TEST_P(Providers, PolarFailuresAnswer502AndAreNotKept) {
    FakeProviders fake;
    fake.http.on("/v3/exercises", tw::test::LoopbackHttp::json("{}", 500));
    ServerProcess &s = server(fake.settings());
    const std::string token = s.registerAccount(uniqueEmail());
    ASSERT_EQ(status(connect(s, "polar", token)), 200);
    EXPECT_EQ(status(s.get("/api/polar/exercises", token)), 502);
    // Status 200 with a body that is no JSON must count as a failure too, not as an empty list.
    fake.http.on("/v3/exercises", tw::test::LoopbackHttp::json("kein json"));
    EXPECT_EQ(status(s.get("/api/polar/exercises", token)), 502);
    // Follows the failures within the minute for which a good list is kept. Had one of them been
    // kept, this would still be 502.
    fake.http.on("/v3/exercises", tw::test::LoopbackHttp::json(accessLinkExercises(3)));
    EXPECT_EQ(body(s.get("/api/polar/exercises", token))["exercises"].size(), 3u);
}

TWS_ON_BOTH_BACKENDS(Providers);

} // namespace
} // namespace tws::test
