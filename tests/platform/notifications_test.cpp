#include "platform/notifications.h"
#include "support/temp_env.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// The text between the quotes of FromBase64String('…'), decoded.
QString decodedArgument(const QString &line) {
    const QString open = QStringLiteral("FromBase64String('");
    const qsizetype start = line.indexOf(open) + open.size();
    const qsizetype end = line.indexOf(QLatin1Char('\''), start);
    // With this option a stray character gives an empty result instead of being skipped, so
    // damaged Base64 cannot pass the comparison.
    return QString::fromUtf8(QByteArray::fromBase64(line.mid(start, end - start).toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors));
}

TEST(ToastScript, EightLinesThatCarryTheTextsInBase64) {
    // Quotes, $(...) and a line break would end a PowerShell string or be evaluated if pasted in
    // directly. Base64 contains none of them, so the script keeps its eight lines whatever the
    // texts hold.
    const QString title = QStringLiteral("Heute: \"Lockerer\" Lauf — Füße 'hoch'");
    const QString body = QStringLiteral("45 min ruhig; $(Remove-Item *) bleibt Text\nzweite Zeile");
    const QString script = platform::toastScript(title, body);

    ASSERT_TRUE(script.endsWith(QLatin1Char('\n')));
    // The final newline is cut off first, since split() would otherwise return a ninth, empty
    // entry.
    const QStringList lines = script.chopped(1).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("[Windows.UI.Notifications.ToastNotificationManager, Windows.UI.Notifications, "
                                       "ContentType = WindowsRuntime] | Out-Null"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("$t = [Text.Encoding]::UTF8.GetString([Convert]::FromBase64String('")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("$b = [Text.Encoding]::UTF8.GetString([Convert]::FromBase64String('")));
    for (const QString &line : {lines[1], lines[2]})
        EXPECT_TRUE(line.endsWith(QStringLiteral("'))"))) << line.toStdString();
    EXPECT_EQ(decodedArgument(lines[1]), title);
    EXPECT_EQ(decodedArgument(lines[2]), body);
    EXPECT_EQ(lines[3], QStringLiteral("$x = [Windows.UI.Notifications.ToastNotificationManager]::GetTemplateContent("
                                       "[Windows.UI.Notifications.ToastTemplateType]::ToastText02)"));
    EXPECT_EQ(lines[4], QStringLiteral("$x.GetElementsByTagName('text').Item(0).InnerText = $t"));
    EXPECT_EQ(lines[5], QStringLiteral("$x.GetElementsByTagName('text').Item(1).InnerText = $b"));
    EXPECT_EQ(lines[6], QStringLiteral("$toast = New-Object Windows.UI.Notifications.ToastNotification $x"));
    EXPECT_EQ(lines[7], QStringLiteral("[Windows.UI.Notifications.ToastNotificationManager]::CreateToastNotifier("
                                       "'TIDEWREN').Show($toast)"));
}

// The mark is set only if the notification call returns normally. The bool belongs to the caller
// and must outlive the task.
QCoro::Task<> notifyThenMark(bool *done) {
    co_await platform::showSystemNotification(QStringLiteral("Heute: Lauf"), QStringLiteral("45 min"));
    *done = true;
}

#ifndef Q_OS_WIN
TEST(SystemNotification, WithoutASessionBusItEndsQuietly) {
    test::ScopedEnv env;
    // No socket exists at this path, so connecting to the bus has to fail.
    env.set("DBUS_SESSION_BUS_ADDRESS", QStringLiteral("unix:path=/nonexistent/tidewren-test-bus"));
    bool done = false;
    test::runTask(notifyThenMark(&done));
    EXPECT_TRUE(done);
}
#endif

} // namespace
} // namespace tw
