#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace tw::test {

struct InspectRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs tidewren-inspect with the given arguments to its end.
inline InspectRun runInspect(const QStringList &arguments) {
    QProcess process;
    process.start(QStringLiteral(TIDEWREN_INSPECT), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace tw::test
