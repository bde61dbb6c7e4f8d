#pragma once

#include "store/database.h"

#include <QStringList>

#include <optional>
#include <string>

namespace tws {

struct Account {
    qint64 id = 0;
    QString email;
    QString name;
    QString passwordHash;
};

struct Connection {
    QString provider; // "polar" or "strava"
    QString accessToken;
    QString refreshToken;
    QString providerUser;
    qint64 expiresAt = 0; // ms since 1970; 0 = does not expire
};

struct Stats {
    qint64 accounts = 0;
    qint64 tokens = 0;
    qint64 syncBlobs = 0;
    qint64 polar = 0;
    qint64 strava = 0;
    qint64 telemetryRecords = 0;
    qint64 telemetryBytes = 0;
};

inline constexpr int maxTokensPerAccount = 10;
inline constexpr qint64 tokenIdleLimitMs = 180LL * 24 * 3600 * 1000;

// Every read and write of the account data; writes run in one transaction each.
class AccountStore {
public:
    explicit AccountStore(const Database &database) : database_(database) {}

    // Absent when the e-mail is taken.
    std::optional<qint64> createAccount(const QString &email, const QString &name, const QString &passwordHash,
                                        const std::string &tokenDigest, qint64 nowMs) const;
    std::optional<Account> accountByEmail(const QString &email) const;
    // The writes below that name an account write nothing, and give false, once it is deleted.

    // Adds a token and keeps only the newest ones of the account.
    bool addToken(qint64 accountId, const std::string &tokenDigest, qint64 nowMs) const;
    // Ends the session of this token (a logout).
    void revokeToken(const std::string &tokenDigest) const;
    // The account of a token that was used within the idle limit; marks it used.
    std::optional<qint64> accountForToken(const std::string &tokenDigest, qint64 nowMs) const;

    std::optional<QString> syncBlob(qint64 accountId) const;
    bool storeSyncBlob(qint64 accountId, const QString &blob, qint64 nowMs) const;

    // A one-time grant ("ticket" or "state:<provider>"), valid until expiresAtMs.
    bool addGrant(const std::string &digest, const QString &kind, qint64 accountId, qint64 expiresAtMs) const;
    // Takes the grant out; its account when it was of that kind and not expired.
    std::optional<qint64> takeGrant(const std::string &digest, const QString &kind, qint64 nowMs) const;

    bool storeConnection(qint64 accountId, const Connection &connection) const;
    std::optional<Connection> connection(qint64 accountId, const QString &provider) const;
    QStringList connectedProviders(qint64 accountId) const;

    // Removes the account with its tokens, profile, grants and connections; false when unknown.
    bool deleteAccount(qint64 accountId) const;
    // Sets a new password and ends every session and pending grant of the account; false when unknown.
    bool resetPassword(const QString &email, const QString &passwordHash) const;

    Stats stats() const;

private:
    const Database &database_;
};

} // namespace tws
