#include "platform/child_process.h"
#include "platform/shell_services.h"
#include "support/temp_env.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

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

TEST(ChildProcess, FailuresGiveAbsent) {
    EXPECT_EQ(run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo x; exit 3")}), std::nullopt);
    EXPECT_EQ(run(QStringLiteral("tidewren-no-such-program"), {}), std::nullopt);
}

TEST(ChildProcess, LimitEndsTheWaitWithoutBlockingTheEventLoop) {
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(run(QStringLiteral("sleep"), {QStringLiteral("2")}, 300ms), std::nullopt);
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_GT(ticks, 3); // the loop kept turning while we waited
    // The process runs on by itself and cleans up after itself when it ends.
    QTest::qWait(2200);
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

} // namespace
} // namespace tw
