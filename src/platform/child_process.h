#pragma once

#include <QString>
#include <QStringList>

#include <qcorotask.h>

#include <chrono>
#include <optional>

namespace tw::platform {

// Runs a program and gives its standard output once it ends, whatever its exit
// code (a script may print its answer and still end with an error); absent when
// it is missing, fails to start or outlives the limit. A process past its limit
// is left to end by itself. Never blocks the event loop.
QCoro::Task<std::optional<QString>> runProcess(
    QString program, QStringList arguments, std::optional<std::chrono::milliseconds> limit);

} // namespace tw::platform
