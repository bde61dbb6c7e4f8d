/*
 * Starts programs for tests with a limited number of tries, and tells from the exit code whether
 * Windows ended a process.
 */
#include "child_start.h"

#include <iostream>

namespace tw::test {

bool startChild(QProcess &process, const QString &program, const QStringList &arguments, int msecs) {
    constexpr int attempts = 3;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        process.start(program, arguments);
        if (process.waitForStarted(msecs))
            return true;
        // Only a refused start is tried again; a timeout returns false at once.
        if (process.error() != QProcess::FailedToStart || attempt == attempts)
            return false;
        std::cerr << "test: the system refused to start " << program.toStdString() << " ("
                  << process.errorString().toStdString() << "); started again\n";
    }
    return false;
}

bool endedBySystem(const QProcess &process) {
#ifdef _WIN32
    // exitCode() is a signed int, so codes from 0xC0000000 up are negative until cast: 0xC0000005
    // counts, 1 does not.
    return process.state() == QProcess::NotRunning && static_cast<quint32>(process.exitCode()) >= 0xC0000000u;
#else
    Q_UNUSED(process);
    return false;
#endif
}

} // namespace tw::test
