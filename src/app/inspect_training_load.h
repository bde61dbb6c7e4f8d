#pragma once

#include "core/records/imported_activity.h"

#include <QStringList>

namespace tw::inspect {

// The files' activities as the app would catalogue them: duplicates merged, no profile.
QList<ImportedActivity> catalogueOf(const QStringList &files);

// `bests FILE...`: each file's best efforts as one JSON line.
int bests(const QStringList &files);
// `form [--until YYYY-MM-DD] FILE...`: the form curve of the files' activities, a JSON line per day.
int form(const QStringList &args);

} // namespace tw::inspect
