#pragma once

#include "core/records/planned_day.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tw {

// The FIT workout file of the day, created at `now`.
QByteArray buildWorkoutFit(const PlannedDay &day, const QDateTime &now);

// The ZWO (Zwift) file of the day. The title is escaped for XML, so any title gives a
// well-formed file.
QString buildZwo(const PlannedDay &day);

// The title reduced to ASCII letters, digits, "_", "äöüÄÖÜß" and spaces, spaces turned into "-".
QString workoutFileStem(const QString &title);

struct WorkoutExport {
    QStringList written;          // full paths, in writing order; kept on failure
    std::optional<QString> error; // the German note to show; absent on success
};

// Creates `dir` with its parents and writes the day's FIT file and, for bike days, its ZWO file,
// replacing files of the same name. Blocking file I/O: call it off the UI thread.
WorkoutExport exportWorkoutFiles(const PlannedDay &day, const QString &dir, const QDateTime &now);

} // namespace tw
