#pragma once

#include "core/records/online_records.h"

#include <QString>

#include <qcorotask.h>

#include <optional>
#include <variant>

namespace tw {

class AppState;

inline constexpr qint64 minInstallerBytes = 1024 * 1024;

// Asks the account server for a newer build and sets availableUpdate when there is one.
// Silent on every failure; does nothing without a server.
QCoro::Task<> checkForUpdate(AppState &state);

// Downloads the installer into dir as "TIDEWREN-Setup-<build>.exe": its path, or the
// message to show. Only an https address is followed (plain http only to this machine).
QCoro::Task<std::variant<QString, QString>> downloadInstaller(UpdateInfo info, QString dir);

// Windows: download, check the publisher's signature, start the installer silently and
// end the app. Elsewhere the download page opens in the browser. The message to show,
// if any.
QCoro::Task<std::optional<QString>> installUpdate(UpdateInfo info);

// The address the update is offered from when the server names none.
QString defaultInstallerUrl();

} // namespace tw
