#pragma once

#include <QStringList>

namespace tw::inspect {

// `bests FILE...`: each file's best efforts as one JSON line.
int bests(const QStringList &files);
// `form [--until YYYY-MM-DD] FILE...`: the form curve of the files' activities, a JSON line per day.
int form(const QStringList &args);

} // namespace tw::inspect
