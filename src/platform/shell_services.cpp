#include "platform/shell_services.h"

#include "platform/child_process.h"

#include <QCoreApplication>
#include <QProcess>
#include <QUrl>

#include <cstdlib>

namespace tw::platform {

QString powerShellEncodedCommand(const QString &script) {
    QByteArray utf16le;
    utf16le.reserve(script.size() * 2);
    for (const QChar c : script) {
        utf16le.append(static_cast<char>(c.unicode() & 0xFF));
        utf16le.append(static_cast<char>(c.unicode() >> 8));
    }
    return QString::fromLatin1(utf16le.toBase64());
}

#ifdef Q_OS_WIN
namespace {
// Outside the coroutine: GCC 12 cannot build a braced list of string literals inside one.
// Encoded, the script reaches PowerShell as written: no quote, line break or '$' of it
// meets the quoting rules of the command line.
QStringList powerShellArguments(const QString &script) {
    return {QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"), QStringLiteral("-EncodedCommand"),
            powerShellEncodedCommand(script)};
}
} // namespace
#endif

void openInShell(const QString &target) {
#ifdef Q_OS_WIN
    QProcess::startDetached(QStringLiteral("explorer.exe"), {target});
#else
    // xdg-open takes folders and web addresses alike; a local path becomes a file URL.
    const QUrl url = target.contains(QLatin1String("://")) ? QUrl(target) : QUrl::fromLocalFile(target);
    QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString()});
#endif
}

QCoro::Task<std::optional<QString>> runPowerShell(QString script, std::optional<std::chrono::milliseconds> limit) {
#ifdef Q_OS_WIN
    co_return co_await runProcess(QString::fromLatin1("powershell"), powerShellArguments(script), limit);
#else
    Q_UNUSED(script)
    Q_UNUSED(limit)
    co_return std::nullopt;
#endif
}

bool startDetached(const QString &program, const QStringList &arguments) {
    return QProcess::startDetached(program, arguments);
}

void exitProcess(int code) {
    // Leaving the event loop lets main() unwind, so queued store writes still land.
    if (QCoreApplication::instance())
        QCoreApplication::exit(code);
    else
        std::exit(code);
}

} // namespace tw::platform
