/*
 * Checks that telemetry events are recorded only with consent, appended to a file as one JSON line
 * each, posted to the configured server, rotated by size and exported. Writing to the file is
 * tracked by a future, so the tests wait for pendingWrite() before they read it. The posts are
 * awaited separately, by running the event loop until the expected bytes have reached a small TCP
 * server living in the same thread.
 */
#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "online/telemetry.h"
#include "support/temp_env.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace tw {
namespace {

struct TelemetryFixture {
    // Members are built from top to bottom, and telemetry is given the state, the clock and the
    // home's folder, so it has to stay below them. It is then also destroyed before them.
    test::TempHome home;
    FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(7, 30, 5, 123))};
    Store store{std::nullopt};
    AppState state{store, clock, {}};
    Telemetry telemetry{state, clock, home.stateDir()};
    QString file = QDir(home.stateDir()).filePath(QStringLiteral("telemetry.jsonl"));

    TelemetryFixture() { state.testerId.set(QStringLiteral("k7m2p9qa")); }
    void settle() { telemetry.pendingWrite().waitForFinished(); }
    QList<QByteArray> lines() {
        settle();
        // Every line ends in a line feed, so the split leaves an empty piece at the end: two
        // events give three pieces. With the empty ones removed, the size is the number of events.
        QList<QByteArray> out = test::readAll(file).split('\n');
        out.removeAll(QByteArray());
        return out;
    }
};

// Accepts one HTTP request on loopback and keeps what arrived.
class LoopbackServer : public QObject {
public:
    LoopbackServer() {
        // Port 0 lets the system pick a free one; url() asks for the number afterwards.
        server_.listen(QHostAddress::LocalHost, 0);
        // These slots run in the test's own thread, so nothing is accepted or answered until the
        // event loop turns, as it does inside QTest::qWaitFor.
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = server_.nextPendingConnection();
            ++connections;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                received += socket->readAll();
                // The body is a JSON object and comes last in the request, so a closing brace at
                // the end of the buffer is taken as its end. Content-Length is not read.
                if (received.endsWith('}'))
                    socket->write("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
            });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    QByteArray received;
    int connections = 0;

private:
    QTcpServer server_;
};

TEST(TelemetryRecord, MembersInOrderPropsOnlyWhenThere) {
    const QDateTime at(QDate(2026, 12, 16), QTime(7, 30, 5, 123), Qt::UTC);
    const Json plain = telemetryRecord(at, QStringLiteral("k7m2p9qa"), QStringLiteral("app_start"), Json::object());
    // The first 61 characters reach up to the first digit of the version, which fixes the order
    // ts, tester, app without the rest of the version text.
    EXPECT_EQ(dumpCompact(plain).substr(0, 61), R"({"ts":"2026-12-16T07:30:05.123Z","tester":"k7m2p9qa","app":"0)");
    EXPECT_EQ(plain["app"], "0.9.4 (Testbetrieb)");
    EXPECT_EQ(plain["event"], "app_start");
    EXPECT_FALSE(plain.contains("props"));

    const Json onboarding = telemetryRecord(at, std::nullopt, QStringLiteral("onboarding_done"), Json{{"brand", "offen"}});
    EXPECT_EQ(onboarding["tester"], "unbekannt");
    EXPECT_EQ(onboarding["props"], (Json{{"brand", "offen"}}));
    // back() means the last member only because Json keeps the order of insertion; sorted by name,
    // ts would be last.
    EXPECT_EQ(onboarding.back(), onboarding["props"]); // last member
}

TEST(Telemetry, NothingWithoutConsent) {
    TelemetryFixture f;
    LoopbackServer server;
    // The server is known from the start, so missing consent is the only thing that can hold back
    // the first event.
    f.state.serverUrl.set(server.url());
    f.telemetry.logEvent(QStringLiteral("app_start"));
    // An event logged after consent is written and posted after the first one
    // would have been; once it is there, the first had its chance.
    f.state.improveConsent.set(true);
    f.telemetry.logEvent(QStringLiteral("plan_skip"));
    const auto lines = f.lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(R"("event":"plan_skip")"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.received.contains(lines[0]); }, 30000));
    EXPECT_EQ(server.connections, 1);
    EXPECT_FALSE(server.received.contains("app_start"));
}

TEST(Telemetry, AppendsOneLinePerEventAndPostsIt) {
    TelemetryFixture f;
    LoopbackServer server;
    f.state.improveConsent.set(true);
    f.state.serverUrl.set(server.url());
    f.telemetry.logEvent(QStringLiteral("app_start"));
    f.telemetry.logEvent(QStringLiteral("onboarding_done"), Json{{"brand", "Garmin"}});
    const auto lines = f.lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(parseJson(lines[1].toStdString())["props"]["brand"], "Garmin");

    // One POST per event, each carrying its line (without the line feed) as the body.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.received.count("POST /api/telemetry HTTP") == 2 &&
                                             server.received.contains(lines[0]) &&
                                             server.received.contains(lines[1]); }, 5000))
        << server.received.toStdString();
    // Header names may come in any case, so the whole text is lowered before the search.
    EXPECT_TRUE(server.received.toLower().contains("content-type: application/json; charset=utf-8"));
}

TEST(Telemetry, WithoutAServerTheFileStillGetsTheLine) {
    TelemetryFixture f;
    f.state.improveConsent.set(true);
    // No server URL has been set, so the file is the only place the event can go.
    f.telemetry.logEvent(QStringLiteral("plan_skip"));
    EXPECT_EQ(f.lines().size(), 1);
}

TEST(Telemetry, RotatesOnlyAboveTwoMebibytes) {
    // The limit itself and one byte more, the two sizes between which the behaviour must change.
    for (qint64 size : {telemetryRotateAbove, telemetryRotateAbove + 1}) {
        SCOPED_TRACE(size);
        TelemetryFixture f;
        f.state.improveConsent.set(true);
        // size - 1 filler bytes and a line feed make exactly `size` bytes, and the new event
        // starts on a line of its own.
        test::writeAll(f.file, QByteArray(size - 1, 'x') + '\n');
        f.telemetry.logEvent(QStringLiteral("app_start"));
        f.settle();
        const bool rotated = size > telemetryRotateAbove;
        EXPECT_EQ(QFile::exists(f.file + QStringLiteral(".1")), rotated);
        if (rotated) {
            EXPECT_EQ(QFileInfo(f.file + QStringLiteral(".1")).size(), size);
            EXPECT_EQ(f.lines().size(), 1);
        } else {
            // The size is judged before the append: a file exactly at the limit takes one more
            // line, grows past the limit and stays in place.
            EXPECT_GT(QFileInfo(f.file).size(), size);
        }
    }
}

TEST(Telemetry, ExportCopiesTheCurrentFile) {
    TelemetryFixture f;
    const QString exportDir = f.home.path() + QStringLiteral("/Documents/TIDEWREN-Export");
    EXPECT_EQ(QCoro::waitFor(f.telemetry.exportTelemetry(exportDir)), std::nullopt); // nothing recorded yet

    f.state.improveConsent.set(true);
    f.telemetry.logEvent(QStringLiteral("workout_export"));
    // There is no settle() before this call, so the export itself has to wait for the line that
    // was just logged.
    const auto copy = QCoro::waitFor(f.telemetry.exportTelemetry(exportDir));
    ASSERT_TRUE(copy.has_value());
    EXPECT_TRUE(copy->endsWith(QStringLiteral("tidewren-testdaten-k7m2p9qa.txt")));
    EXPECT_EQ(test::readAll(*copy), test::readAll(f.file));
}

} // namespace
} // namespace tw
