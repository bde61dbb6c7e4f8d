#pragma once

#include <QString>
#include <QStringList>

#include <qcorotask.h>

#include <chrono>
#include <optional>

namespace tw::platform {

// Opens a folder in the file manager or a web address in the browser; fire and forget.
void openInShell(const QString &target);

// A script as PowerShell's -EncodedCommand takes it: Base64 of its UTF-16LE text.
QString powerShellEncodedCommand(const QString &script);

// Runs a PowerShell script and gives its standard output, or absent when it did
// not start, failed or ran past the limit. Never blocks the event loop. Absent
// where there is no PowerShell (Linux).
QCoro::Task<std::optional<QString>> runPowerShell(
    QString script, std::optional<std::chrono::milliseconds> limit = std::nullopt);

// Starts a program that outlives the application. False when it could not start.
bool startDetached(const QString &program, const QStringList &arguments);

// Ends the application with the exit code as soon as control returns to the event loop.
void exitProcess(int code);

} // namespace tw::platform
