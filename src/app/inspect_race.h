#pragma once

#include <QStringList>

namespace tw::inspect {

// `compare A B`: the two activities' figures as the comparison shows them, one JSON line.
int compare(const QStringList &files);
// `pacing --goal GOAL [--goal-time T] [--stock A,B] FILE...`: the race plan from the files' bests.
int pacing(const QStringList &args);

} // namespace tw::inspect
