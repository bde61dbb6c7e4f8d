/*
 * Runs one operator command against the account database and turns its outcome into a process exit
 * code. isAdminCommand recognises the command words; runAdminCommand builds an account store on
 * the given database and hands over to the matching function. The code is 0 on success, 1 when the
 * account is not found or the hash fails, and 2 for a wrong number of arguments.
 */
#include "admin/admin_commands.h"

#include "auth/secrets.h"
#include "store/account_store.h"

#include <QTextStream>

namespace tws {

namespace {

QString normalised(const QString &email) { return email.trimmed().toLower(); }

// A fresh random password the operator hands to the athlete; every session ends.
int resetPassword(const AccountStore &accounts, const QString &email) {
    // Each base64url character carries 6 random bits, so 16 of them give a password of 96 bits.
    const std::string password = randomToken().substr(0, 16);
    // Hashing comes before the store is touched, so a failure here leaves the old password and the
    // sessions as they were.
    const auto hash = hashPassword(password);
    if (!hash) {
        QTextStream(stderr) << "could not hash the new password (out of memory)\n";
        return 1;
    }
    if (!accounts.resetPassword(normalised(email), QString::fromStdString(*hash))) {
        QTextStream(stderr) << "no account with the e-mail " << normalised(email) << '\n';
        return 1;
    }
    // The store got just the hash, so this output is the one chance to read the new password.
    QTextStream(stdout) << "New password for " << normalised(email) << ": " << QString::fromStdString(password) << '\n'
                        << "All sessions of this account were ended.\n";
    return 0;
}

int deleteAccount(const AccountStore &accounts, const QString &email) {
    const auto account = accounts.accountByEmail(normalised(email));
    // The second test also catches an account that vanished between lookup and deletion.
    if (!account || !accounts.deleteAccount(account->id)) {
        QTextStream(stderr) << "no account with the e-mail " << normalised(email) << '\n';
        return 1;
    }
    QTextStream(stdout) << "Deleted " << normalised(email) << " with its sessions, profile and connections.\n";
    return 0;
}

int stats(const AccountStore &accounts) {
    const Stats s = accounts.stats();
    QTextStream(stdout) << "accounts " << s.accounts << '\n'
                        << "sessions " << s.tokens << '\n'
                        << "synced profiles " << s.syncBlobs << '\n'
                        << "polar connections " << s.polar << '\n'
                        << "strava connections " << s.strava << '\n'
                        << "telemetry records " << s.telemetryRecords << '\n'
                        << "telemetry bytes " << s.telemetryBytes << '\n';
    return 0;
}

} // namespace

bool isAdminCommand(const QString &command) {
    return command == QStringLiteral("reset-password") || command == QStringLiteral("delete-account") ||
           command == QStringLiteral("stats");
}

int runAdminCommand(const Database &database, const QString &command, const QStringList &arguments) {
    const AccountStore accounts(database);
    if (command == QStringLiteral("stats"))
        return stats(accounts);
    if (arguments.size() != 1) {
        QTextStream(stderr) << "usage: tidewren-server " << command << " EMAIL\n";
        return 2;
    }
    // The command must be one isAdminCommand accepts: whatever is not reset-password ends in
    // deleteAccount, so a new command needs its own branch above.
    return command == QStringLiteral("reset-password") ? resetPassword(accounts, arguments.first())
                                                       : deleteAccount(accounts, arguments.first());
}

} // namespace tws
