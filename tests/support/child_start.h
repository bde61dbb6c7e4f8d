#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tw::test {

// Starts a program for a test; false when it could not be started, with the reason in the
// process's errorString(). Under Wine a start now and then fails on a loaded machine: the new
// process dies in the system's start-up, before any of its own code runs. Such a start is tried
// again, twice; a program that cannot start at all still fails.
bool startChild(QProcess &process, const QString &program, const QStringList &arguments, int msecs = 30000);

// Whether a process that has ended was ended by the system (a Windows NTSTATUS exit code, as for
// a DLL that failed to initialise) rather than by its own code.
bool endedBySystem(const QProcess &process);

} // namespace tw::test
