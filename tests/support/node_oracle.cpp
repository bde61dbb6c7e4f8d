/*
 * Starts a Node script, waits for it and parses its standard output as a JSON array. Each failure
 * is reported to the running test and returned as nullopt, so callers only need to check the
 * result.
 */
#include "support/node_oracle.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace tw::test {

std::optional<Json> runNodeOracle(const QString &script, const QStringList &arguments) {
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        ADD_FAILURE() << "node is not on PATH; scripts/deps.sh installs it";
        return std::nullopt;
    }
    QProcess process;
    process.start(node, QStringList{script, QStringLiteral(TIDEWREN_NODE_MODULES)} + arguments);
    // Waits at most two minutes; a process that never started also fails here. Returning destroys
    // the QProcess, which kills a script still running.
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << "the Node oracle " << script.toStdString()
                      << " failed (is node_modules installed? scripts/deps.sh): "
                      << process.readAllStandardError().toStdString();
        return std::nullopt;
    }
    Json readings = parseJson(process.readAllStandardOutput().toStdString());
    if (!readings.is_array()) {
        ADD_FAILURE() << "the Node oracle " << script.toStdString() << " printed no readings";
        return std::nullopt;
    }
    return readings;
}

} // namespace tw::test
