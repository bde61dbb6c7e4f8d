// The server against clients that try to wear it down, on the real binary over loopback.
#include "server_fixture.h"

#include <QFile>
#include <QTcpSocket>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace tws::test {
namespace {

class Limits : public ::testing::Test {
protected:
    ServerProcess &start(std::map<QString, QString> settings = {}) {
        server_ = std::make_unique<ServerProcess>(dir_.filePath(QStringLiteral("server.db")), std::move(settings));
        EXPECT_TRUE(server_->start()) << server_->log();
        return *server_;
    }

    std::unique_ptr<QTcpSocket> connectRaw() const {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(server_->port()));
        EXPECT_TRUE(socket->waitForConnected(5000));
        return socket;
    }

    // Sends the bytes and reads whatever comes back until the server closes the line.
    std::string exchange(const QByteArray &request) const {
        const auto socket = connectRaw();
        socket->write(request);
        socket->waitForBytesWritten(5000);
        QByteArray answer;
        while (socket->state() == QAbstractSocket::ConnectedState && socket->waitForReadyRead(10000))
            answer += socket->readAll();
        return (answer + socket->readAll()).toStdString();
    }

    QTemporaryDir dir_;
    std::unique_ptr<ServerProcess> server_;
};

// The server's resident memory; 0 where the system does not tell.
qint64 residentBytes([[maybe_unused]] qint64 pid) {
#ifndef __linux__
    return 0;
#endif
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

QByteArray head(const QByteArray &fields) {
    return "GET /api/learning HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + fields + "\r\n";
}

TEST_F(Limits, RequestsPastALimitHearWhichLimit) {
    const QString learning = dir_.filePath(QStringLiteral("learning.json"));
    QByteArray learningText = R"({"tips": [)";
    for (int i = 0; i < 1000; ++i)
        learningText += (i ? "," : "") + QByteArray(R"("Tipp Nummer )") + QByteArray::number(i) + '"';
    learningText += "]}";
    {
        QFile file(learning);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(learningText);
    }
    start({{QStringLiteral("TIDEWREN_SERVER_FILES_LEARNING"), learning}});

    QByteArray manyFields;
    for (int i = 0; i <= 100; ++i)
        manyFields += "X-Field-" + QByteArray::number(i) + ": 1\r\n";
    const QByteArray manyRanges = "Range: bytes=0-" + QByteArray(",0-").repeated(2700) + "\r\n";
    const struct {
        const char *what;
        QByteArray request;
        const char *statusLine;
        std::string says;
    } cases[] = {
        {"101 header fields", head(manyFields), "HTTP/1.1 431 ", "more than 100 header fields"},
        {"a 17 KiB head", head("X-Padding: " + QByteArray(17 * 1024, 'x') + "\r\n"), "HTTP/1.1 431 ",
         "request head over 16384 bytes"},
        {"a 2 MiB body announced",
         "POST /api/telemetry HTTP/1.1\r\nHost: x\r\nContent-Length: 2097152\r\nConnection: close\r\n\r\n",
         "HTTP/1.1 413 ", "request body over 1048576 bytes"},
        // One answer, the whole file, however many ranges are asked for.
        {"2,700 ranges", head(manyRanges), "HTTP/1.1 200 ", learningText.toStdString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string answer = exchange(c.request);
        EXPECT_EQ(answer.rfind(c.statusLine, 0), 0u) << answer.substr(0, 200);
        const std::size_t bodyStart = answer.find("\r\n\r\n");
        ASSERT_NE(bodyStart, std::string::npos);
        const std::string body = answer.substr(bodyStart + 4);
        if (answer.rfind("HTTP/1.1 200 ", 0) == 0)
            EXPECT_EQ(body, c.says) << "exactly the file, once";
        else
            EXPECT_EQ(body, (Json{{"error", c.says}}.dump()));
    }
}

TEST_F(Limits, AHeaderFloodIsCutOffEarlyAndTheServerStaysSmall) {
    ServerProcess &s = start();
    const qint64 before = residentBytes(s.pid());
    const auto flood = connectRaw();
    flood->write("GET /api/me HTTP/1.1\r\nHost: x\r\n");
    const QByteArray line = "X-Flood: " + QByteArray(8 * 1024, 'a') + "\r\n";
    // Far more than any socket buffer holds: a server that kept reading would take it all.
    constexpr qint64 cap = 256LL * 1024 * 1024;
    qint64 sent = 0;
    while (sent < cap && flood->state() == QAbstractSocket::ConnectedState && flood->write(line) == line.size() &&
           flood->waitForBytesWritten(5000))
        sent += line.size();
    EXPECT_LT(sent, 32LL * 1024 * 1024) << "the server went on reading the head";
    if (before > 0) {
        EXPECT_LT(residentBytes(s.pid()) - before, 16LL * 1024 * 1024);
    }
    EXPECT_EQ(status(s.get("/api/me")), 401) << "still serving";
}

TEST_F(Limits, SlowClientsDoNotHoldUpOthers) {
    // More dripping clients than the server has workers, each a line of its head at a time.
    ServerProcess &s = start({{QStringLiteral("TIDEWREN_SERVER_THREADS"), QStringLiteral("4")},
                              {QStringLiteral("TIDEWREN_SERVER_LIMITS_CONNECTIONS_PER_ADDRESS"), QStringLiteral("200")}});
    const std::string token = s.registerAccount(uniqueEmail());
    std::vector<std::unique_ptr<QTcpSocket>> slow;
    for (int i = 0; i < 100; ++i) {
        slow.push_back(connectRaw());
        slow.back()->write("GET /api/me HTTP/1.1\r\nHost: x\r\n");
        slow.back()->waitForBytesWritten(5000);
    }
    for (int round = 0; round < 3; ++round) {
        for (const auto &client : slow) {
            client->write("X-Drip: " + QByteArray::number(round) + "\r\n");
            client->waitForBytesWritten(5000);
        }
        EXPECT_EQ(status(s.get("/api/me", token)), 200) << "round " << round;
    }
    // Served while every slow client still held its line.
    for (const auto &client : slow)
        EXPECT_EQ(client->state(), QAbstractSocket::ConnectedState);
}

TEST_F(Limits, ABurstOfLoginsDoesNotHoldUpOtherRequests) {
    // One worker for everything but logins: were logins to hash on it, the profile would wait.
    ServerProcess &s = start({{QStringLiteral("TIDEWREN_SERVER_THREADS"), QStringLiteral("1")},
                              {QStringLiteral("TIDEWREN_SERVER_LIMITS_AUTH_ATTEMPTS"), QStringLiteral("1000")}});
    const std::string email = uniqueEmail(); // whose logins are hashed
    s.registerAccount(email);
    const std::string token = s.registerAccount(uniqueEmail()); // whose profile is asked for
    constexpr int clients = 24;
    std::atomic<int> finished{0};
    std::vector<std::thread> burst;
    for (int c = 0; c < clients; ++c)
        burst.emplace_back([&] {
            s.login(email);
            ++finished;
        });
    while (finished == 0)
        std::this_thread::yield(); // the hashing has begun, the other logins wait their turn
    EXPECT_EQ(status(s.get("/api/sync", token)), 200);
    // Behind the waiting logins it would have come after nearly all of them.
    EXPECT_LE(finished, clients / 2) << "answered while most logins still waited to be hashed";
    for (std::thread &t : burst)
        t.join();
}

TEST_F(Limits, ConnectionsAreCountedPerAddressAndIdleOnesClosed) {
    ServerProcess &s = start({{QStringLiteral("TIDEWREN_SERVER_LIMITS_CONNECTIONS_PER_ADDRESS"), QStringLiteral("3")},
                              {QStringLiteral("TIDEWREN_SERVER_LIMITS_IDLE_SECONDS"), QStringLiteral("1")},
                              {QStringLiteral("TIDEWREN_SERVER_LIMITS_HEAD_SECONDS"), QStringLiteral("1")}});
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int i = 0; i < 3; ++i)
        held.push_back(connectRaw());
    held[1]->write("GET /api/me HTTP/1.1\r\nHost: x\r\n"); // and never the rest
    held[1]->waitForBytesWritten(5000);
    const std::string refused = exchange(head({}));
    EXPECT_EQ(refused.rfind("HTTP/1.1 503 ", 0), 0u) << refused;
    EXPECT_NE(refused.find(R"x({"error":"too many connections from this address (limit 3)"})x"), std::string::npos)
        << refused;

    // The silent and the half-sent line are both closed once their time is up, which frees them.
    for (const auto &line : held)
        EXPECT_TRUE(line->state() != QAbstractSocket::ConnectedState || line->waitForDisconnected(10000));
    EXPECT_EQ(status(s.get("/api/me")), 401);
}

} // namespace
} // namespace tws::test
