/*
 * Runs the server as a process of its own and checks it from outside: start and stop, restart,
 * several starts at once, refused requests, a bad configuration, a kill and a schema from a newer
 * server. The parameterised tests take their database from GetParam() and run once per backend;
 * the SqliteFile tests use one file in a temporary folder. A test usually starts a ServerProcess,
 * talks to it over HTTP and adds its log() to failure messages. Where two servers use the same
 * data in turn, the first is gone or killed before the second starts, so what the second answers
 * comes from the database.
 */
#include "server_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpSocket>

#include <atomic>
#include <chrono>
#include <thread>

namespace tws::test {
namespace {

class Process : public ServerTest {};

// Returns void because a failed ASSERT_TRUE returns from the function it stands in. The file is
// closed when `file` goes out of scope, so its text is on disk before the caller starts a program
// that reads it.
void writeFile(const QString &path, const QByteArray &text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST_P(Process, StopsCleanlyOnSigtermAndLogsOneLinePerRequestWithoutQueries) {
#ifdef _WIN32
    GTEST_SKIP() << "no SIGTERM on Windows (see ServerProcess::stop)";
#endif
    auto s = std::make_unique<ServerProcess>(GetParam().database(dir()));
    ASSERT_TRUE(s->start()) << s->log();
    // Each answered, so that a missing log line is the log's fault and not a lost request.
    const httplib::Result me = s->get("/api/me?token=geheim");
    EXPECT_EQ(status(me), 401) << (me ? std::string() : httplib::to_string(me.error()));
    // Which status comes back is left open here; the request only has to be answered so that its
    // query could have reached the log.
    const httplib::Result connect = s->get("/polar/connect?token=geheim");
    EXPECT_NE(status(connect), 0) << (connect ? std::string() : httplib::to_string(connect.error()));
    // Stopped before the log is read, so that the log can hold the "stopped" line looked for
    // below.
    const int exitCode = s->stop();
    const std::string log = s->log();
    EXPECT_EQ(exitCode, 0) << log;
    // The newline pins the match to the start of a line, and the space right after the path shows
    // that no query follows it: "GET /api/me?token=geheim 401" would not match.
    EXPECT_NE(log.find("\nGET /api/me 401 "), std::string::npos) << log;
    EXPECT_NE(log.find(" ms\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("geheim"), std::string::npos) << log;
    EXPECT_NE(log.find("stopped"), std::string::npos) << log;
}

TEST_P(Process, ARestartKeepsTheDataAndMigratesOnce) {
    const std::string email = uniqueEmail();
    std::string token;
    {
        // The inner scope destroys this server before the second one opens the same database.
        ServerProcess first(GetParam().database(dir()));
        ASSERT_TRUE(first.start()) << first.log();
        token = first.registerAccount(email);
        ASSERT_EQ(status(first.post("/api/sync", R"({"userName":"Ann"})", token)), 200);
    }
    ServerProcess second(GetParam().database(dir()));
    ASSERT_TRUE(second.start()) << second.log();
    // The token was issued by the first server, so this answer shows that the login outlives the
    // restart as well as the data.
    EXPECT_EQ(body(second.get("/api/sync", token))["sync"]["userName"], "Ann");
    const Database db = database();
    // With versions numbered from 1 without gaps, the count equals the highest version: 1, 2, 3
    // give 3 and 3, while a migration recorded twice would give 4 and 3.
    QSqlQuery &versions = run(db.connection(), QStringLiteral("SELECT COUNT(*), MAX(version) FROM schema_version"));
    ASSERT_TRUE(versions.next());
    EXPECT_EQ(versions.value(0).toInt(), versions.value(1).toInt()) << "each migration once";
    // run() hands out a reference, so the query outlives its statement; finish() ends the open
    // result before the connection is released.
    versions.finish();
    db.release();
}

// Several servers behind one load balancer start together on a new PostgreSQL database: each
// waits for the others' migrations instead of colliding with them.
TEST_P(Process, ServersStartingTogetherOnANewDatabaseAllServe) {
    if (sqlite())
        GTEST_SKIP() << "one SQLite file has one server";
    const Database admin = database();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The process id and the round keep the names of parallel test runs apart. The DROP that
        // follows clears a leftover of an earlier run that had the same id.
        const QString name = QStringLiteral("tidewren_start_%1_%2").arg(QCoreApplication::applicationPid()).arg(round);
        run(admin.connection(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        run(admin.connection(), QStringLiteral("CREATE DATABASE %1").arg(name));
        QString url = GetParam().database(dir());
        // Cuts the database name off the URL and keeps the slash: a URL ending in "/main" then
        // ends in "/", and `name` is appended for each server.
        url.truncate(url.lastIndexOf(u'/') + 1);
        std::vector<std::unique_ptr<ServerProcess>> servers;
        for (int i = 0; i < 4; ++i) {
            servers.push_back(std::make_unique<ServerProcess>(url + name));
            // Only launched here and waited for in the next loop, so that all four processes are
            // under way together and their migrations can overlap.
            ASSERT_TRUE(servers.back()->launch());
        }
        for (auto &server : servers) {
            EXPECT_TRUE(server->waitUntilListening()) << server->log();
            EXPECT_EQ(status(server->get("/api/me")), 401);
        }
        // The server objects go before their database is dropped; FORCE ends sessions that are
        // still connected to it.
        servers.clear();
        run(admin.connection(), QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name));
    }
    admin.release();
}

TEST_P(Process, OversizedAndSlowRequestsAreTurnedAwayWhileOthersAreServed) {
    // Cut to 2 seconds so that the half request below runs out well within the 20 seconds the test
    // waits for it.
    ServerProcess &s = server({{QStringLiteral("TIDEWREN_SERVER_LIMITS_BODY_SECONDS"), QStringLiteral("2")}});
    const std::string token = s.registerAccount(uniqueEmail());
    // A client that sends half a request and then nothing.
    QTcpSocket slow;
    slow.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(s.port()));
    ASSERT_TRUE(slow.waitForConnected(5000));
    // Promises 100 bytes of body and sends 6, so the server is left waiting for the rest.
    slow.write("POST /api/sync HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"user");
    // No event loop runs at this point to send the buffered bytes, so they are pushed out by hand.
    slow.flush();

    httplib::Client raw("127.0.0.1", s.port());
    const auto hugeHeader = raw.Get("/api/me", {{"X-Padding", std::string(64 * 1024, 'x')}});
    // A server may close the connection while the client is still sending, and the client then has
    // no response to show; that counts as a refusal, here and for the body below.
    EXPECT_TRUE(!hugeHeader || hugeHeader->status >= 400) << "refused or closed";
    const auto hugeBody = s.post("/api/sync", std::string(2 * 1024 * 1024, ' '), token);
    EXPECT_TRUE(!hugeBody || hugeBody->status == 413);
    EXPECT_EQ(status(s.get("/api/me", token)), 200) << "still serving";

    // The half request runs out of its body time; nothing of it is stored.
    EXPECT_TRUE(slow.waitForDisconnected(20000));
    EXPECT_EQ(s.get("/api/sync", token)->body, "{}");
}

TEST_P(Process, ABadConfigurationStopsTheStartWithAReason) {
    const QString ini = dir().filePath(QStringLiteral("server.ini"));
    writeFile(ini, "listen = 127.0.0.1:kein-port\n");
    QProcess run;
    run.start(QStringLiteral(TIDEWREN_SERVER_BINARY), {QStringLiteral("--config"), ini});
    // Also false when the program could not be started, so the exit code below belongs to a real
    // run.
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 1);
    EXPECT_TRUE(run.readAllStandardError().contains("listen: expected HOST:PORT"));
}

TWS_ON_BOTH_BACKENDS(Process);

// Durability and schema checks on a file of its own.
class SqliteFile : public ::testing::Test {
protected:
    // Each test gets a new fixture and with it an empty folder, which is removed when the fixture
    // goes.
    QTemporaryDir dir;
    QString file() const { return dir.filePath(QStringLiteral("server.db")); }
};

// Each writer has its own account and sends the scores 1, 2, 3 and so on, the next only after a
// 200 for the last. At most one write per account is therefore in doubt at the kill: with 120
// acknowledged, the file may hold 120 or 121.
TEST_F(SqliteFile, KilledMidBurstEveryAcknowledgedWriteSurvives) {
    auto s = std::make_unique<ServerProcess>(file());
    ASSERT_TRUE(s->start()) << s->log();
    constexpr int writers = 4;
    std::vector<std::string> tokens;
    for (int i = 0; i < writers; ++i)
        tokens.push_back(s->registerAccount(uniqueEmail()));
    // Given its full size at once, since atomics cannot be moved when a vector grows.
    std::vector<std::atomic<int>> acknowledged(writers);
    std::atomic<int> total{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([&, w] {
            for (int n = 1;; ++n) {
                const auto reply = s->post("/api/sync", Json{{"userScore", n}}.dump(), tokens[w]);
                if (!reply || reply->status != 200)
                    return; // the server is gone
                // Set only after a 200, so it never runs ahead of what the server has confirmed.
                acknowledged[w] = n;
                ++total;
            }
        });
    // A server that stalls must fail the test, not hang it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (total < 400 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Copied before the kill, as replies may still be counted while the writers wind down.
    const int reached = total;
    s->kill9();
    for (std::thread &t : threads)
        t.join();
    // Checked only after the joins: an assertion that returned earlier would destroy joinable
    // threads, which terminates the whole test program.
    ASSERT_GE(reached, 400) << "the writers stalled: " << s->log();

    ServerProcess again(file());
    ASSERT_TRUE(again.start()) << again.log();
    for (int w = 0; w < writers; ++w) {
        const Json sync = body(again.get("/api/sync", tokens[w]))["sync"];
        ASSERT_TRUE(sync.contains("userScore")) << w;
        const int stored = sync["userScore"];
        // The acknowledged write, or the one in flight when the process died.
        EXPECT_GE(stored, acknowledged[w].load()) << w;
        EXPECT_LE(stored, acknowledged[w].load() + 1) << w;
    }
}

TEST_F(SqliteFile, ADatabaseOfANewerServerIsLeftAlone) {
    {
        ServerProcess first(file());
        // This start creates the schema_version table that the INSERT below needs.
        ASSERT_TRUE(first.start()) << first.log();
    }
    {
        const Database db(file());
        run(db.connection(), QStringLiteral("INSERT INTO schema_version (version, applied_at) VALUES (99, 0)"));
        db.release();
    }
    // The same program as `first`; only the database looks newer, through its version 99. The
    // start must fail and the log must say why.
    ServerProcess newer(file());
    EXPECT_FALSE(newer.start());
    EXPECT_NE(newer.log().find("newer server"), std::string::npos) << newer.log();
}

} // namespace
} // namespace tws::test
