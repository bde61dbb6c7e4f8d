#pragma once

#include <QString>

#include <qcorotask.h>

#include <optional>

namespace tw {

class Telemetry;

// The profile's export file name in the export folder.
inline constexpr char profileExportName[] = "tidewren-profil.json";

// Writes the state file without the account's and tester's identifiers into exportDir as
// tidewren-profil.json (creating the folder), indented by one blank per level. Its path,
// or absent when the state file is missing or no JSON object, or the write failed.
// Blocks on the disk: call it off the UI thread.
std::optional<QString> exportProfile(const QString &stateFile, const QString &exportDir);

// The telemetry copy, then the profile (when there is a state file), into exportDir. The
// path to name to the athlete, the telemetry copy's first; absent when neither was written.
QCoro::Task<std::optional<QString>> exportLocalData(Telemetry &telemetry, std::optional<QString> stateFile,
                                                    QString exportDir);

} // namespace tw
