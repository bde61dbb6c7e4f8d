#include "platform/child_process.h"
#include "platform/shell_services.h"
#include "support/temp_env.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <signal.h>

namespace tw {
namespace {

using namespace std::chrono_literals;

std::optional<QString> run(const QString &program, const QStringList &args,
                           std::optional<std::chrono::milliseconds> limit = std::nullopt) {
    return QCoro::waitFor(platform::runProcess(program, args, limit));
}

TEST(ChildProcess, GivesStandardOutputOfASuccessfulRun) {
    EXPECT_EQ(run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo 51.5,7.4")}),
              QStringLiteral("51.5,7.4\n"));
}

TEST(ChildProcess, OutputCountsWhateverTheExitCode) {
    // The location script prints its answer even when PowerShell ends with an error.
    EXPECT_EQ(run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo 51.5,7.4; exit 3")}),
              QStringLiteral("51.5,7.4\n"));
    EXPECT_EQ(run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 1")}), QString());
}

TEST(ChildProcess, AMissingProgramGivesAbsent) {
    EXPECT_EQ(run(QStringLiteral("tidewren-no-such-program"), {}), std::nullopt);
}

TEST(ChildProcess, LimitEndsTheWaitWithoutBlockingTheEventLoop) {
    test::TempHome home;
    const QString pidFile = home.path() + QStringLiteral("/pid");
    const QString stopFile = home.path() + QStringLiteral("/stop");
    // Runs until told to stop (at most about a minute), far past the 300 ms limit.
    const QString script = QStringLiteral("echo $$ > '%1'; i=0; while [ ! -e '%2' ] && [ $i -lt 1200 ]; do "
                                          "sleep 0.05; i=$((i+1)); done")
                               .arg(pidFile, stopFile);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(run(QStringLiteral("sh"), {QStringLiteral("-c"), script}, 300ms), std::nullopt);
    EXPECT_LT(clock.elapsed(), 10000); // the limit ended the wait, not the process
    EXPECT_GT(ticks, 3);               // the loop kept turning while we waited

    // The process runs on by itself and is reaped once it ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pidFile); }, 30000));
    const pid_t pid = test::readAll(pidFile).trimmed().toInt();
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(pid, 0), 0) << "still running after the limit";
    test::writeAll(stopFile, "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return ::kill(pid, 0) != 0; }, 30000));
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
    EXPECT_TRUE(platform::startDetached(QStringLiteral("true"), {}));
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
