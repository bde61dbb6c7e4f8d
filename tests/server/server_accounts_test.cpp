/*
 * Drives a running server over HTTP through the life of an account: registration, login, sessions,
 * rate limits, logout and deletion, along with the admin commands. Tests use fresh e-mail
 * addresses, because a database may be shared between them. Where HTTP cannot show or cause a
 * state, such as an old token or a stored digest, they open the server's database beside it. Limit
 * tests pass a LimitsClock to the server at start and then move it by hand, so no test waits for
 * real minutes. The last line sets the suite up for both database backends.
 */
#include "auth/secrets.h"
#include "server_fixture.h"
#include "store/account_store.h"

#include <QSqlQuery>

#include <atomic>
#include <thread>
#include <vector>

namespace tws::test {
namespace {

// Adds nothing to ServerTest; the class exists so that the tests below form a parameterised suite
// of their own.
class Accounts : public ServerTest {};

// Serves registration and login alike, so logins here send a name too, which does not stop them
// from succeeding.
std::string credentials(const std::string &email, const std::string &password, const std::string &name = "Ann") {
    return Json{{"email", email}, {"name", name}, {"password", password}}.dump();
}

// Registers with a padded, upper-case address, then uses the plain one. The 409 shows that both
// count as the same account, and the login shows that the same clean-up happens there.
TEST_P(Accounts, RegisterTrimsAndLowersTheEmailAndRefusesItTwice) {
    ServerProcess &s = server();
    const std::string email = uniqueEmail();
    std::string shouted = "  " + email + " ";
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char may hold.
    for (char &c : shouted)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto first = s.post("/api/register", credentials(shouted, "geheim123"));
    ASSERT_EQ(status(first), 200) << first->body;
    const std::string token = body(first)["token"];
    EXPECT_EQ(token.size(), 43u); // 256 bits, base64url without padding
    EXPECT_EQ(token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    EXPECT_EQ(status(s.post("/api/register", credentials(email, "anderes123"))), 409);

    const auto login = s.post("/api/login", credentials(" " + shouted, "geheim123"));
    ASSERT_EQ(status(login), 200);
    EXPECT_EQ(body(login)["name"], "Ann");
    // A login opens a new session beside the one from registration instead of handing out the same
    // token again.
    EXPECT_NE(body(login)["token"], token);
}

// The lower limit counts characters and the upper one bytes. "äöüßäöü" would pass a minimum of 8
// bytes with its 14 but is refused for its 7 characters; one more letter makes it valid.
TEST_P(Accounts, PasswordsFrom8CharactersTo1024Bytes) {
    ServerProcess &s = server();
    const struct {
        std::string password;
        int status;
    } cases[] = {{"1234567", 400},
                 {"12345678", 200},
                 {"äöüßäöü", 400}, // 7 characters in 14 bytes
                 {"äöüßäöüß", 200},
                 {std::string(1024, 'x'), 200},
                 {std::string(1025, 'x'), 400}};
    // A fresh address each time keeps a 409 for a taken e-mail from hiding the verdict on the
    // password.
    for (const auto &c : cases)
        EXPECT_EQ(status(s.post("/api/register", credentials(uniqueEmail(), c.password))), c.status)
            << c.password.size() << " bytes";
}

TEST_P(Accounts, MalformedRegistrationsAre400) {
    ServerProcess &s = server();
    // Covers text that is no JSON, JSON that is no object, a missing password, an address without
    // "@", and a password or name of the wrong type. A value of the wrong type has to be refused,
    // not converted.
    for (const std::string &bad :
         {std::string("not json"), std::string("[1,2]"), std::string(R"({"email":"a@b.de","password":12345678})"),
          std::string(R"({"email":"a@b.de"})"), std::string(R"({"email":"kein-at","password":"geheim123"})"),
          std::string(R"({"email":"a@b.de","password":"geheim123","name":7})")})
        EXPECT_EQ(status(s.post("/api/register", bad)), 400) << bad;
    // Addresses no mail system delivers to, for registering and logging in alike.
    for (const std::string &email : {std::string("a\u0000b@c.de"), std::string("a\u0007@b.de"),
                                     std::string("a@b.de\u007f"), std::string("@b.de"), std::string("a@")}) {
        const std::string json = R"({"email":")" + email + R"(","password":"geheim123"})";
        EXPECT_EQ(status(s.post("/api/register", json)), 400) << email;
        EXPECT_EQ(status(s.post("/api/login", json)), 400) << email;
    }
}

TEST_P(Accounts, WrongPasswordAndUnknownEmailAreTheSame401) {
    ServerProcess &s = server();
    const std::string email = uniqueEmail();
    s.registerAccount(email);
    const auto wrong = s.post("/api/login", credentials(email, "falsch123"));
    const auto unknown = s.post("/api/login", credentials(uniqueEmail("niemand"), "geheim123"));
    EXPECT_EQ(status(wrong), 401);
    EXPECT_EQ(status(unknown), 401);
    // Equal bodies matter as much as equal codes: a different text would tell a caller which
    // addresses have an account.
    EXPECT_EQ(wrong->body, unknown->body);
    // Neither the password nor the e-mail is ever logged.
    EXPECT_EQ(s.log().find("falsch123"), std::string::npos);
    EXPECT_EQ(s.log().find("geheim123"), std::string::npos);
    // This is the registered address, which took part in a registration and a failed login, so
    // both paths are covered.
    EXPECT_EQ(s.log().find(email), std::string::npos);
}

TEST_P(Accounts, MeNeedsAValidBearerToken) {
    ServerProcess &s = server();
    const std::string token = s.registerAccount(uniqueEmail());
    const auto me = s.get("/api/me", token);
    ASSERT_EQ(status(me), 200);
    EXPECT_EQ(body(me), Json::parse(R"({"stravaConnected":false,"polarConnected":false})"));

    // A client of its own, because these cases need control over the whole Authorization header,
    // not just the token.
    httplib::Client raw("127.0.0.1", s.port());
    // In order: no value, a scheme without a token, a valid token with one character too many, the
    // wrong scheme, a freshly made token that was never issued, and two spaces before a valid one.
    // The last shows that the header is matched strictly.
    for (const std::string &header : {std::string(), std::string("Bearer"), "Bearer " + token + "x", "Basic " + token,
                                      "Bearer " + randomToken(), "Bearer  " + token})
        EXPECT_EQ(status(raw.Get("/api/me", {{"Authorization", header}})), 401) << header;
    // These requests carry no token; each protected route has to refuse them itself.
    for (const std::string path : {"/api/sync", "/api/polar/exercises"})
        EXPECT_EQ(status(s.get(path)), 401) << path;
    EXPECT_EQ(status(s.del("/api/account")), 401);
    EXPECT_EQ(status(s.post("/api/connect-ticket", "{}")), 401);
}

TEST_P(Accounts, TenSessionsPerAccountTheOldestDroppedAtLogin) {
    // The raised limit keeps ten logins in quick succession from being answered with 429 instead
    // of a token.
    ServerProcess &s = server({{QStringLiteral("TIDEWREN_SERVER_LIMITS_AUTH_ATTEMPTS"), QStringLiteral("100")}});
    const std::string email = uniqueEmail();
    // Registration opens the first session, so the ten logins below bring the total to eleven, one
    // over the limit. tokens[0] is the oldest and has to go.
    std::vector<std::string> tokens{s.registerAccount(email)};
    for (int i = 0; i < 10; ++i)
        tokens.push_back(s.login(email));
    EXPECT_EQ(status(s.get("/api/me", tokens[0])), 401) << "the oldest of eleven went";
    for (std::size_t i = 1; i < tokens.size(); ++i)
        EXPECT_EQ(status(s.get("/api/me", tokens[i])), 200) << i;
}

// Ages two tokens by writing last_used straight into the database, one a day past the limit and
// one a day short of it. Rows are found by tokenDigest, since the token itself is not stored.
TEST_P(Accounts, ATokenUnusedFor180DaysExpires) {
    ServerProcess &s = server();
    const std::string fresh = s.registerAccount(uniqueEmail());
    const std::string old = s.registerAccount(uniqueEmail());
    const Database db = database();
    const qint64 day = 24LL * 3600 * 1000;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    run(db.connection(), QStringLiteral("UPDATE tokens SET last_used = ? WHERE digest = ?"),
        {now - 181 * day, QString::fromStdString(tokenDigest(old))});
    run(db.connection(), QStringLiteral("UPDATE tokens SET last_used = ? WHERE digest = ?"),
        {now - 179 * day, QString::fromStdString(tokenDigest(fresh))});
    EXPECT_EQ(status(s.get("/api/me", old)), 401);
    EXPECT_EQ(status(s.get("/api/me", fresh)), 200);
    // Used again, it is good for another 180 days.
    QSqlQuery &used = run(db.connection(), QStringLiteral("SELECT last_used FROM tokens WHERE digest = ?"),
                         {QString::fromStdString(tokenDigest(fresh))});
    ASSERT_TRUE(used.next());
    // The value was set to 179 days ago, so anything within the last day must come from the
    // request just made. The wide margin leaves room for a server that does not write the exact
    // time on each use.
    EXPECT_GT(used.value(0).toLongLong(), now - day);
    db.release();
}

TEST_P(Accounts, TokensAreStoredOnlyAsDigests) {
    ServerProcess &s = server();
    const std::string token = s.registerAccount(uniqueEmail());
    const Database db = database();
    QSqlQuery &query = run(db.connection(), QStringLiteral("SELECT digest FROM tokens"));
    // The table may hold tokens of other tests too, so the loop looks for this one among them.
    // Without the flag, a table lacking the token would pass unnoticed.
    bool found = false;
    while (query.next()) {
        EXPECT_NE(query.value(0).toString().toStdString(), token);
        found = found || query.value(0).toString().toStdString() == tokenDigest(token);
    }
    EXPECT_TRUE(found);
    query.finish();
    QSqlQuery &hashes = run(db.connection(), QStringLiteral("SELECT password_hash FROM accounts"));
    // The prefix names the hashing scheme in the stored text; a password kept as it was typed
    // would not start with it.
    while (hashes.next())
        EXPECT_TRUE(hashes.value(0).toString().startsWith(QStringLiteral("$argon2id$")));
    hashes.finish();
    db.release();
}

// The profile and the connect ticket are created first so that the deletion has dependent rows to
// deal with, not just a bare account.
TEST_P(Accounts, DeletionRemovesEverythingAndFreesTheEmail) {
    ServerProcess &s = server();
    const std::string email = uniqueEmail();
    const std::string token = s.registerAccount(email);
    ASSERT_EQ(status(s.post("/api/sync", R"({"userName":"Ann"})", token)), 200);
    ASSERT_EQ(status(s.post("/api/connect-ticket", "{}", token)), 200);
    EXPECT_EQ(status(s.del("/api/account", token)), 200);
    EXPECT_EQ(status(s.get("/api/me", token)), 401);
    EXPECT_EQ(status(s.post("/api/login", credentials(email, "geheim123"))), 401);
    // Succeeds only if the address is free again. The new account then has to start with an empty
    // profile, which would fail if the old data were found by e-mail.
    const std::string again = s.registerAccount(email);
    EXPECT_EQ(body(s.get("/api/sync", again)), Json::object()) << "no profile of the deleted account";
}

// Ten failures use up the attempts for one pair of address and e-mail; the eleventh is answered
// with 429 and the seconds left to wait.
TEST_P(Accounts, LoginAttemptsAreLimitedPerAddressAndEmail) {
    const LimitsClock clock(dir());
    ServerProcess &s = server({clock.setting()});
    const std::string email = uniqueEmail();
    const auto attempt = [&] { return s.post("/api/login", credentials(email, "falsch123")); };
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(status(attempt()), 401) << i;
    const auto limited = attempt();
    ASSERT_EQ(status(limited), 429);
    EXPECT_EQ(limited->get_header_value("Retry-After"), "900");
    // Another e-mail from the same address still gets its own attempts.
    EXPECT_EQ(status(s.post("/api/login", credentials(uniqueEmail(), "falsch123"))), 401);

    // One second before the end the wait has shrunk from 900 to 1, so being refused did not start
    // the period anew. At exactly 900 the attempt is checked again and fails as an ordinary wrong
    // password.
    clock.set(899);
    const auto later = attempt();
    EXPECT_EQ(status(later), 429);
    EXPECT_EQ(later->get_header_value("Retry-After"), "1");
    clock.set(900);
    EXPECT_EQ(status(attempt()), 401) << "fifteen minutes on, the attempts are back";
}

// Logins as if from the given client address, through a proxy the server trusts.
httplib::Result loginFrom(ServerProcess &s, const std::string &address, const std::string &email,
                          const std::string &password) {
    return s.client()->Post("/api/login", {{"X-Forwarded-For", address}}, credentials(email, password),
                            "application/json");
}

// Each sprayed login uses a new e-mail, so the limit per address and e-mail never takes hold; what
// stops the spray is a second limit of twenty failures for the address as a whole.
TEST_P(Accounts, ASprayOfNewEmailsFromOneAddressIsStoppedBeforeHashing) {
    const LimitsClock clock(dir());
    // Without the trust setting the header would be ignored, and all logins would seem to come
    // from the same local peer.
    ServerProcess &s =
        server({clock.setting(), {QStringLiteral("TIDEWREN_SERVER_TRUST_FORWARDED_FOR"), QStringLiteral("true")}});
    const std::string sprayer = "203.0.113.7";
    const std::string known = uniqueEmail();
    s.registerAccount(known);
    for (int i = 0; i < 3; ++i) // a household's own logins do not count against it
        ASSERT_EQ(status(loginFrom(s, sprayer, known, "geheim123")), 200);

    // Six threads with eight attempts make 48, well above the 25 that can get through, so the
    // limit is sure to be reached.
    constexpr int threads = 6;
    constexpr int attemptsEach = 8;
    // Atomic because the spraying threads count in them at the same time.
    std::atomic<int> refused{0};
    std::atomic<int> limited{0};
    std::vector<std::thread> spray;
    for (int t = 0; t < threads; ++t)
        spray.emplace_back([&] {
            for (int i = 0; i < attemptsEach; ++i) {
                const int code = status(loginFrom(s, sprayer, uniqueEmail("spray"), "geheim123"));
                ++(code == 401 ? refused : limited);
            }
        });
    // Someone elsewhere logs in while the spray runs.
    const auto elsewhere = loginFrom(s, "198.51.100.2", known, "geheim123");
    // Joining first makes the counters final before they are compared and ends the threads' use of
    // the local variables they capture by reference.
    for (std::thread &t : spray)
        t.join();
    EXPECT_EQ(status(elsewhere), 200);
    // Twenty failures, give or take those that were hashing when the twentieth landed.
    EXPECT_GE(refused, 20);
    // When the twentieth failure is recorded, each of the other five threads can have one login
    // past the limit check already, hence at most 25.
    EXPECT_LE(refused, 20 + threads - 1);
    EXPECT_EQ(refused + limited, threads * attemptsEach);
    // The right password does not help from the blocked address, which shows that the limit is
    // applied before the password decides. The same login from elsewhere still works, so the
    // account itself is not locked.
    EXPECT_EQ(status(loginFrom(s, sprayer, known, "geheim123")), 429);
    EXPECT_EQ(status(loginFrom(s, "198.51.100.2", known, "geheim123")), 200);
    clock.set(900);
    EXPECT_EQ(status(loginFrom(s, sprayer, known, "geheim123")), 200) << "fifteen minutes on";
}

// Successful registrations count here, unlike successful logins in the spray test: ten go through,
// and the eleventh has to wait the full hour.
TEST_P(Accounts, RegistrationsArePerAddressAtMostTenAnHour) {
    const LimitsClock clock(dir());
    ServerProcess &s =
        server({clock.setting(), {QStringLiteral("TIDEWREN_SERVER_TRUST_FORWARDED_FOR"), QStringLiteral("true")}});
    // A new e-mail each time, so the address is the one thing the requests share and a 409 cannot
    // get in the way.
    const auto registerFrom = [&](const std::string &address) {
        return s.client()->Post("/api/register", {{"X-Forwarded-For", address}},
                                credentials(uniqueEmail(), "geheim123"), "application/json");
    };
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(status(registerFrom("203.0.113.9")), 200) << i;
    const auto limited = registerFrom("203.0.113.9");
    ASSERT_EQ(status(limited), 429);
    EXPECT_EQ(limited->get_header_value("Retry-After"), "3600");
    EXPECT_EQ(status(registerFrom("198.51.100.3")), 200);
    clock.set(3600);
    EXPECT_EQ(status(registerFrom("203.0.113.9")), 200) << "an hour on";
}

// Telemetry limited to one record a minute serves as a probe: a second post is refused exactly
// when the server takes it for the same client as before.
TEST_P(Accounts, XForwardedForNamesTheClientOnlyBehindATrustedProxy) {
    const LimitsClock clock(dir());
    // The first post has to pass in both rounds, so the second server must not carry over the
    // count of the first. The clock stands still, which keeps a round within one minute.
    for (const bool trusted : {false, true}) {
        SCOPED_TRACE(trusted ? "trusted" : "not trusted");
        ServerProcess &s = server({clock.setting(),
                                   {QStringLiteral("TIDEWREN_SERVER_LIMITS_TELEMETRY_PER_MINUTE"), QStringLiteral("1")},
                                   {QStringLiteral("TIDEWREN_SERVER_TRUST_FORWARDED_FOR"),
                                    trusted ? QStringLiteral("true") : QStringLiteral("false")}});
        const auto postFrom = [&](const std::string &forwarded) {
            return status(s.client()->Post("/api/telemetry", {{"X-Forwarded-For", forwarded}}, R"({"event":"x"})",
                                           "application/json"));
        };
        EXPECT_EQ(postFrom("203.0.113.1"), 200);
        EXPECT_EQ(postFrom("203.0.113.2"), trusted ? 200 : 429) << "another client, or the same peer";
        // The proxy adds the address it saw last; whatever the client wrote before it counts for nothing.
        EXPECT_EQ(postFrom("198.51.100.9, 203.0.113.2"), 429);
    }
}

TEST_P(Accounts, LogoutEndsThatSessionOnly) {
    ServerProcess &s = server();
    const std::string email = uniqueEmail();
    const std::string first = s.registerAccount(email);
    const std::string second = s.login(email);
    ASSERT_FALSE(second.empty());
    const auto out = s.post("/api/logout", "", first);
    EXPECT_EQ(status(out), 204);
    EXPECT_TRUE(out->body.empty());
    EXPECT_EQ(status(s.get("/api/me", first)), 401);
    // The token is gone after the first logout, so repeating it is an unauthorised request, not a
    // second 204.
    EXPECT_EQ(status(s.post("/api/logout", "", first)), 401);
    EXPECT_EQ(status(s.get("/api/me", second)), 200);
}

// Calls the store directly, because over HTTP the token check would refuse the request before any
// write. Each write has to report failure by itself, as the account can vanish between check and
// write.
TEST_P(Accounts, WritesForADeletedAccountChangeNothing) {
    ServerProcess &s = server();
    s.registerAccount(uniqueEmail());
    const Database db = database();
    const AccountStore store(db);
    const auto id = store.createAccount(QString::fromStdString(uniqueEmail()), QStringLiteral("Ann"),
                                        QStringLiteral("$argon2id$x"), tokenDigest("t"), 1);
    ASSERT_TRUE(id);
    ASSERT_TRUE(store.deleteAccount(*id));
    // What a request that checked its token just before the deletion goes on to write.
    EXPECT_FALSE(store.storeSyncBlob(*id, QStringLiteral("{}"), 2));
    EXPECT_FALSE(store.addGrant(tokenDigest("g"), QStringLiteral("ticket"), *id, 3));
    EXPECT_FALSE(store.addToken(*id, tokenDigest("u"), 4));
    EXPECT_FALSE(store.storeConnection(*id, {QStringLiteral("polar"), QStringLiteral("a"), {}, {}, 0}));
    db.release();
}

TEST_P(Accounts, AdminResetsAPasswordAndEndsEverySession) {
    ServerProcess &s = server();
    const std::string email = uniqueEmail();
    const std::string token = s.registerAccount(email);
    // Leaves a pending grant behind, so that the reset has more to end than the session.
    ASSERT_EQ(status(s.post("/api/connect-ticket", "{}", token)), 200);
    const auto [code, out] = s.admin({QStringLiteral("reset-password"), QString::fromStdString(email)});
    ASSERT_EQ(code, 0) << out;
    const auto colon = out.find(": ");
    ASSERT_NE(colon, std::string::npos) << out;
    // The new password is the 16 characters after the first ": " in the command's output, so a
    // change to that message or to the length breaks this test.
    const std::string password = out.substr(colon + 2, 16);
    EXPECT_EQ(status(s.get("/api/me", token)), 401);
    {
        const Database db = database();
        // Counts through the account's e-mail, since grants of other tests may be in the same
        // table.
        QSqlQuery &grants = run(db.connection(),
                                QStringLiteral("SELECT COUNT(*) FROM grants g JOIN accounts a ON a.id = g.account_id "
                                               "WHERE a.email = ?"),
                                {QString::fromStdString(email)});
        ASSERT_TRUE(grants.next());
        EXPECT_EQ(grants.value(0).toInt(), 0) << "the pending connect link ended too";
        grants.finish();
        db.release();
    }
    EXPECT_EQ(status(s.post("/api/login", credentials(email, "geheim123"))), 401);
    EXPECT_EQ(status(s.post("/api/login", credentials(email, password))), 200);

    // An unknown address gives exit code 1, whereas 2 further down stands for a command line that
    // could not be understood.
    EXPECT_EQ(s.admin({QStringLiteral("reset-password"), QStringLiteral("niemand@test.de")}).first, 1);
    EXPECT_EQ(s.admin({QStringLiteral("delete-account"), QString::fromStdString(email)}).first, 0);
    EXPECT_EQ(status(s.post("/api/login", credentials(email, password))), 401);
    // An e-mail that looks like an option, after the "--" that ends the options.
    const std::string dashes = "--" + uniqueEmail();
    s.registerAccount(dashes);
    // Without the separator the address is read as an option and nothing is deleted, which is why
    // the next call can still succeed.
    EXPECT_EQ(s.admin({QStringLiteral("delete-account"), QString::fromStdString(dashes)}).first, 2);
    EXPECT_EQ(s.admin({QStringLiteral("--"), QStringLiteral("delete-account"), QString::fromStdString(dashes)}).first, 0);
}

TEST_P(Accounts, AdminStatsCountsWhatIsStored) {
    if (!sqlite())
        GTEST_SKIP() << "counts the whole database, which the PostgreSQL tests share";
    ServerProcess &s = server();
    std::vector<std::string> emails;
    std::vector<std::string> tokens;
    // Each registration opens a session, so the two logins below bring the sessions to six for
    // four accounts.
    for (int i = 0; i < 4; ++i) {
        emails.push_back(uniqueEmail());
        tokens.push_back(s.registerAccount(emails.back()));
    }
    s.login(emails[0]);
    s.login(emails[1]);
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(status(s.post("/api/sync", R"({"userName":"Ann"})", tokens[i])), 200);
    qint64 telemetryBytes = 0;
    for (int i = 0; i < 5; ++i) {
        const std::string record = Json{{"event", "app_start"}, {"i", i}}.dump();
        ASSERT_EQ(status(s.post("/api/telemetry", record)), 200);
        // Sums the bodies as sent, so the reported figure must match their bytes exactly.
        telemetryBytes += static_cast<qint64>(record.size());
    }
    {
        const Database db = database();
        const AccountStore store(db);
        // The connections go straight into the store, without a login at either service. An ASSERT
        // that fails in here leaves just the lambda, not the test.
        const auto storeConnection = [&](const std::string &email, const char *provider) {
            const auto account = store.accountByEmail(QString::fromStdString(email));
            ASSERT_TRUE(account);
            ASSERT_TRUE(store.storeConnection(account->id, {QLatin1String(provider), QStringLiteral("a"), QStringLiteral("r"),
                                                           QStringLiteral("u"), 0}));
        };
        // The first account gets both providers, which must count separately: one polar and three
        // strava connections over three accounts.
        storeConnection(emails[0], "polar");
        for (int i = 0; i < 3; ++i)
            storeConnection(emails[i], "strava");
        db.release();
    }
    const auto [code, out] = s.admin({QStringLiteral("stats")});
    EXPECT_EQ(code, 0);
    // Compares the whole output, so labels, order and line ends are fixed along with the numbers.
    EXPECT_EQ(out, "accounts 4\nsessions 6\nsynced profiles 2\npolar connections 1\nstrava connections 3\n"
                   "telemetry records 5\ntelemetry bytes " +
                       std::to_string(telemetryBytes) + "\n");
}

// A TEST_P suite runs nothing until it is instantiated, so the tests above depend on this line.
TWS_ON_BOTH_BACKENDS(Accounts);

} // namespace
} // namespace tws::test
