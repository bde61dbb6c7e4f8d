#include "platform/child_process.h"
#include "platform/shell_services.h"
#include "support/temp_env.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <signal.h>
#endif

namespace tw {
namespace {

using namespace std::chrono_literals;

std::optional<QString> run(const QString &program, const QStringList &args,
                           std::optional<std::chrono::milliseconds> limit = std::nullopt) {
    return QCoro::waitFor(platform::runProcess(program, args, limit));
}

QString helper() {
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tidewren-child-helper.exe");
#else
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tidewren-child-helper");
#endif
}

TEST(ChildProcess, OutputCountsWhateverTheExitCode) {
    // The location script prints its answer even when PowerShell ends with an error.
    const struct {
        const char *printed;
        const char *exitCode;
    } cases[] = {{"51.5,7.4", "0"}, {"51.5,7.4", "3"}, {"", "1"}};
    for (const auto &c : cases) {
        EXPECT_EQ(run(helper(), {QStringLiteral("print"), QString::fromLatin1(c.printed), QString::fromLatin1(c.exitCode)}),
                  QString::fromLatin1(c.printed))
            << "exit code " << c.exitCode;
    }
}

TEST(ChildProcess, AMissingProgramGivesAbsent) {
    EXPECT_EQ(run(QStringLiteral("tidewren-no-such-program"), {}), std::nullopt);
}

TEST(ChildProcess, LimitEndsTheWaitWithoutBlockingTheEventLoop) {
    test::TempHome home;
    const QString started = home.path() + QStringLiteral("/started");
    const QString stop = home.path() + QStringLiteral("/stop");
    const QString done = home.path() + QStringLiteral("/done");
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    QElapsedTimer clock;
    clock.start();
    // The helper runs until told to stop (at most about a minute), far past the 300 ms limit.
    EXPECT_EQ(run(helper(), {QStringLiteral("wait"), started, stop, done}, 300ms), std::nullopt);
    EXPECT_LT(clock.elapsed(), 10000); // the limit ended the wait, not the process
    EXPECT_GT(ticks, 3);               // the loop kept turning while we waited

    // The process runs on by itself: told to stop after the limit, it still answers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(started); }, 30000));
    EXPECT_FALSE(QFile::exists(done));
    test::writeAll(stop, "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(done); }, 30000)) << "ended by the limit";
#ifndef Q_OS_WIN
    // ... and is reaped once it ends, leaving no zombie behind.
    const pid_t pid = test::readAll(started).trimmed().toInt();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ::kill(pid, 0) != 0; }, 30000));
#endif
}

TEST(ShellServices, PowerShellIsAbsentWhereThereIsNone) {
#ifndef Q_OS_WIN
    EXPECT_EQ(QCoro::waitFor(platform::runPowerShell(QStringLiteral("Write-Output 1"), 14000ms)), std::nullopt);
#else
    GTEST_SKIP() << "Windows runs the real PowerShell";
#endif
}

TEST(ShellServices, StartDetachedReportsAMissingProgram) {
    EXPECT_FALSE(platform::startDetached(QStringLiteral("tidewren-no-such-program"), {}));
    EXPECT_TRUE(platform::startDetached(helper(), {QStringLiteral("print"), QString(), QStringLiteral("0")}));
}

TEST(PowerShell, ScriptsTravelAsBase64OfTheirUtf16LeText) {
    // As PowerShell's documentation shows it for "dir" … and back again for a real script.
    EXPECT_EQ(platform::powerShellEncodedCommand(QStringLiteral("dir")), QStringLiteral("ZABpAHIA"));
    const QString script = QStringLiteral("$t = 'Läuft'\n\"€ 5\" | Out-Null; # 𝄞");
    const QByteArray bytes = QByteArray::fromBase64(platform::powerShellEncodedCommand(script).toLatin1());
    ASSERT_EQ(bytes.size(), script.size() * 2);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), script.size()), script);
}

} // namespace
} // namespace tw
