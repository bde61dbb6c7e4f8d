/*
 * Shows a desktop notification in the way each system offers. On Windows showSystemNotification
 * runs the script that toastScript builds; elsewhere notifyOverDBus sends one Notify call on the
 * session bus. Neither path reports back whether the notification appeared.
 */
#include "platform/notifications.h"

#ifdef Q_OS_WIN
#include "platform/shell_services.h"
#else
#include <QCoroSignal>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QVariantMap>

#include <memory>
#endif

namespace tw::platform {

namespace {

// The Base64 alphabet has no quote characters, so the result fits between single quotes in a
// script. Going through UTF-8 keeps other alphabets intact: "é" becomes "w6k=".
QString base64Utf8(const QString &text) { return QString::fromLatin1(text.toUtf8().toBase64()); }

#ifndef Q_OS_WIN
QCoro::Task<> notifyOverDBus(QString title, QString body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus there is nobody to show the notification, so it is dropped quietly.
    if (!bus.isConnected())
        co_return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The order and the exact types form the signature of Notify, which is why the 0 is unsigned
    // and the -1 a qint32. The 0 replaces no earlier notification, and the -1 leaves the display
    // time to the service.
    call << QStringLiteral("TIDEWREN") << 0u << QString() << title << body << QStringList() << QVariantMap()
         << qint32(-1);
    // The reply is not wanted; waiting for it only keeps the watcher alive until the bus is done.
    const auto watcher = std::make_unique<QDBusPendingCallWatcher>(bus.asyncCall(call));
    co_await qCoro(watcher.get(), &QDBusPendingCallWatcher::finished);
}
#endif

} // namespace

QString toastScript(const QString &title, const QString &body) {
    // The script decodes the text while it runs, so title and body stay plain data and are never
    // parsed as PowerShell.
    const QString decode = QStringLiteral("[Text.Encoding]::UTF8.GetString([Convert]::FromBase64String('%1'))");
    const QStringList lines{
        QStringLiteral("[Windows.UI.Notifications.ToastNotificationManager, Windows.UI.Notifications, "
                       "ContentType = WindowsRuntime] | Out-Null"),
        QStringLiteral("$t = ") + decode.arg(base64Utf8(title)),
        QStringLiteral("$b = ") + decode.arg(base64Utf8(body)),
        QStringLiteral("$x = [Windows.UI.Notifications.ToastNotificationManager]::GetTemplateContent("
                       "[Windows.UI.Notifications.ToastTemplateType]::ToastText02)"),
        QStringLiteral("$x.GetElementsByTagName('text').Item(0).InnerText = $t"),
        QStringLiteral("$x.GetElementsByTagName('text').Item(1).InnerText = $b"),
        QStringLiteral("$toast = New-Object Windows.UI.Notifications.ToastNotification $x"),
        QStringLiteral("[Windows.UI.Notifications.ToastNotificationManager]::CreateToastNotifier('TIDEWREN')"
                       ".Show($toast)"),
    };
    // Each statement gets its own line, because they have no semicolons to separate them.
    QString script;
    for (const QString &line : lines)
        script += line + QLatin1Char('\n');
    return script;
}

QCoro::Task<> showSystemNotification(QString title, QString body) {
#ifdef Q_OS_WIN
    co_await runPowerShell(toastScript(title, body));
#else
    co_await notifyOverDBus(std::move(title), std::move(body));
#endif
}

} // namespace tw::platform
