#pragma once

#include <QString>
#include <QStringList>

namespace tws {

class Database;

// The operator's commands: reset-password EMAIL, delete-account EMAIL, stats.
// Gives the exit code; prints results to stdout and problems to stderr.
int runAdminCommand(const Database &database, const QString &command, const QStringList &arguments);

bool isAdminCommand(const QString &command);

} // namespace tws
