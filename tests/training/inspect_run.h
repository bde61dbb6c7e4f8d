#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace tw::test {

struct InspectRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs tidewren-inspect with the given arguments to its end.
inline InspectRun runInspect(const QStringList &arguments,
                             const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TIDEWREN_INSPECT), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// The environment with TZ set, so that the local days of a run do not depend on the machine.
inline QProcessEnvironment environmentInZone(const QString &zone) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), zone);
    return environment;
}

// Each line of output as JSON.
inline std::vector<Json> jsonLines(const QByteArray &out) {
    std::vector<Json> lines;
    for (const QByteArray &line : out.split('\n'))
        if (!line.isEmpty())
            lines.push_back(parseJson(line.toStdString()));
    return lines;
}

} // namespace tw::test
