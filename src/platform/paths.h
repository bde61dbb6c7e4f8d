#pragma once

#include <QString>

#include <optional>

namespace tw::platform {

// %APPDATA%\TIDEWREN on Windows; on Linux $APPDATA/TIDEWREN when set, else the
// XDG config folder + /TIDEWREN. Absent when no folder can be named.
std::optional<QString> stateDir();

// …/Documents/TIDEWREN-Import and …/Documents/TIDEWREN-Export.
QString importDir();
QString exportDir();

// D:\HealthData on Windows, ~/HealthData elsewhere.
QString defaultGarminDbPath();

// Joins with the platform's separator.
QString joinPath(const QString &dir, const QString &name);

} // namespace tw::platform
