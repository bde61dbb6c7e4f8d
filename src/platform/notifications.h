#pragma once

#include <QString>

#include <qcorotask.h>

namespace tw::platform {

// The PowerShell script that shows a two-line Windows toast under the notifier
// "TIDEWREN". Title and body travel in Base64, so quotes in them cannot change the script.
QString toastScript(const QString &title, const QString &body);

// Shows one desktop notification: a toast on Windows, the freedesktop
// notification service elsewhere. Never fails and never blocks the event loop.
QCoro::Task<> showSystemNotification(QString title, QString body);

} // namespace tw::platform
