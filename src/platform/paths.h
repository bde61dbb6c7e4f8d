#pragma once

#include <QString>

#include <optional>

namespace tw::platform {

// %APPDATA%\TIDEWREN on Windows; on Linux $APPDATA/TIDEWREN when set, else the
// XDG config folder + /TIDEWREN. Absent when no folder can be named.
std::optional<QString> stateDir();

// …/Documents/TIDEWREN-Import; absent when no documents folder is known (on
// Windows: USERPROFILE not set), which turns the import off.
std::optional<QString> importDir();
// …/Documents/TIDEWREN-Export.
QString exportDir();

// Where map tiles are kept between runs: the system's cache folder + TIDEWREN/tiles
// (%LOCALAPPDATA%\cache on Windows, ~/.cache on Linux).
QString tileCacheDir();

// D:\HealthData on Windows, ~/HealthData elsewhere.
QString defaultGarminDbPath();

// Joins with the platform's separator.
QString joinPath(const QString &dir, const QString &name);

} // namespace tw::platform
