/*
 * Keeps accounts, their login tokens, sync blobs, one-time grants and provider connections in SQL
 * that both dialects accept. Each method takes the calling thread's connection and sends its
 * statements through run, whose results end when the next statement runs, so values are copied out
 * first. Methods with several dependent writes wrap them in a Transaction, which rolls back on an
 * early return or an exception. Tokens and grants are looked up by digest, and times are
 * milliseconds supplied by the caller.
 */
#include "store/account_store.h"

namespace tws {

namespace {

// Tokens are marked used at most once a day, so reads stay reads.
constexpr qint64 touchEveryMs = 24LL * 3600 * 1000;

QString text(const std::string &value) { return QString::fromStdString(value); }

// Drops the tokens with the lowest ids beyond maxTokensPerAccount: with 10 allowed, an eleventh
// login removes the oldest. Age goes by id, the order of insertion, not by last use, so a busy old
// token can go before an idle newer one.
void keepNewestTokens(const QSqlDatabase &db, qint64 accountId) {
    run(db,
        QStringLiteral("DELETE FROM tokens WHERE account_id = ? AND id NOT IN "
                       "(SELECT id FROM tokens WHERE account_id = ? ORDER BY id DESC LIMIT ?)"),
        {accountId, accountId, maxTokensPerAccount});
}

// Copies the number out at once, because the next run on this thread ends the result. A query
// without a row, such as a missing counter, counts as 0.
qint64 count(const QSqlDatabase &db, const QString &sql) {
    QSqlQuery &query = run(db, sql);
    return query.next() ? query.value(0).toLongLong() : 0;
}

} // namespace

std::optional<qint64> AccountStore::createAccount(const QString &email, const QString &name,
                                                  const QString &passwordHash, const std::string &tokenDigest,
                                                  qint64 nowMs) const {
    Transaction transaction(database_, database_.connection());
    QSqlQuery &insert = run(transaction.db(),
                           QStringLiteral("INSERT INTO accounts (email, name, password_hash, created_at) "
                                          "VALUES (?, ?, ?, ?) ON CONFLICT (email) DO NOTHING RETURNING id"),
                           {email, name, passwordHash, nowMs});
    // A taken e-mail makes the INSERT do nothing and return no row. Leaving it to the UNIQUE
    // column avoids a separate check, between which and the insert another request could take the
    // address.
    if (!insert.next())
        return std::nullopt;
    const qint64 id = insert.value(0).toLongLong();
    insert.finish();
    run(transaction.db(),
        QStringLiteral("INSERT INTO tokens (digest, account_id, created_at, last_used) VALUES (?, ?, ?, ?)"),
        {text(tokenDigest), id, nowMs, nowMs});
    // Account and first token become visible together; if the token insert throws, the account is
    // rolled back too.
    transaction.commit();
    return id;
}

std::optional<Account> AccountStore::accountByEmail(const QString &email) const {
    QSqlQuery &query = run(database_.connection(),
                          QStringLiteral("SELECT id, email, name, password_hash FROM accounts WHERE email = ?"), {email});
    if (!query.next())
        return std::nullopt;
    return Account{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                   query.value(3).toString()};
}

bool AccountStore::addToken(qint64 accountId, const std::string &tokenDigest, qint64 nowMs) const {
    Transaction transaction(database_, database_.connection());
    // The SELECT gives no row when the account is gone, so the insert affects 0 rows and added is
    // false. A plain VALUES insert would break the foreign key and throw instead.
    const bool added =
        run(transaction.db(),
            QStringLiteral("INSERT INTO tokens (digest, account_id, created_at, last_used) SELECT ?, ?, ?, ? "
                           "WHERE EXISTS (SELECT 1 FROM accounts WHERE id = ?)"),
            {text(tokenDigest), accountId, nowMs, nowMs, accountId})
            .numRowsAffected() > 0;
    // Runs after the insert, so the new token counts towards the limit and, having the highest id,
    // is among those kept.
    keepNewestTokens(transaction.db(), accountId);
    transaction.commit();
    return added;
}

std::optional<qint64> AccountStore::accountForToken(const std::string &tokenDigest, qint64 nowMs) const {
    const QSqlDatabase db = database_.connection();
    QSqlQuery &query =
        run(db, QStringLiteral("SELECT account_id, last_used FROM tokens WHERE digest = ?"), {text(tokenDigest)});
    if (!query.next())
        return std::nullopt;
    const qint64 accountId = query.value(0).toLongLong();
    const qint64 lastUsed = query.value(1).toLongLong();
    query.finish();
    // An idle token is refused here but its row stays; it goes with a logout, a password reset,
    // the account's deletion or the trimming in addToken.
    if (nowMs - lastUsed > tokenIdleLimitMs)
        return std::nullopt;
    // A token last marked 3 hours ago causes no write, one marked 25 hours ago does. The mark can
    // therefore lag real use by up to a day, and a token may lapse after about 179 days without
    // use rather than 180.
    if (nowMs - lastUsed > touchEveryMs)
        run(db, QStringLiteral("UPDATE tokens SET last_used = ? WHERE digest = ?"), {nowMs, text(tokenDigest)});
    return accountId;
}

std::optional<QString> AccountStore::syncBlob(qint64 accountId) const {
    QSqlQuery &query =
        run(database_.connection(), QStringLiteral("SELECT blob FROM sync_blobs WHERE account_id = ?"), {accountId});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

bool AccountStore::storeSyncBlob(qint64 accountId, const QString &blob, qint64 nowMs) const {
    // One statement is a transaction of its own; BEGIN and COMMIT would only add round trips. It
    // writes nothing for an account deleted since its token was checked.
    return run(database_.connection(),
               QStringLiteral("INSERT INTO sync_blobs (account_id, blob, updated_at) SELECT ?, ?, ? "
                              "WHERE EXISTS (SELECT 1 FROM accounts WHERE id = ?) ON CONFLICT (account_id) "
                              "DO UPDATE SET blob = excluded.blob, updated_at = excluded.updated_at"),
               {accountId, blob, nowMs, accountId})
               .numRowsAffected() > 0;
}

bool AccountStore::addGrant(const std::string &digest, const QString &kind, qint64 accountId,
                            qint64 expiresAtMs) const {
    Transaction transaction(database_, database_.connection());
    // Expired grants of any account go on the way, so the table stays small.
    run(transaction.db(), QStringLiteral("DELETE FROM grants WHERE expires_at < ?"), {expiresAtMs - 3600 * 1000});
    // An account deleted in the meantime yields no row to insert, so the caller gets false rather
    // than a foreign key error.
    const bool added = run(transaction.db(),
                           QStringLiteral("INSERT INTO grants (digest, kind, account_id, expires_at) SELECT ?, ?, ?, ? "
                                          "WHERE EXISTS (SELECT 1 FROM accounts WHERE id = ?)"),
                           {text(digest), kind, accountId, expiresAtMs, accountId})
                           .numRowsAffected() > 0;
    transaction.commit();
    return added;
}

void AccountStore::revokeToken(const std::string &tokenDigest) const {
    run(database_.connection(), QStringLiteral("DELETE FROM tokens WHERE digest = ?"), {text(tokenDigest)});
}

std::optional<qint64> AccountStore::takeGrant(const std::string &digest, const QString &kind, qint64 nowMs) const {
    Transaction transaction(database_, database_.connection());
    // Reading and deleting in one statement makes the grant one-time: of two requests with the
    // same digest, one gets the row and the other gets none.
    QSqlQuery &taken = run(transaction.db(),
                          QStringLiteral("DELETE FROM grants WHERE digest = ? RETURNING kind, account_id, expires_at"),
                          {text(digest)});
    std::optional<qint64> account;
    // The checks come after the delete, and the commit below follows whatever they decide, so
    // presenting a grant as the wrong kind or too late also uses it up. A grant expiring exactly
    // at nowMs still counts.
    if (taken.next() && taken.value(0).toString() == kind && taken.value(2).toLongLong() >= nowMs)
        account = taken.value(1).toLongLong();
    taken.finish();
    transaction.commit();
    return account;
}

// Account and provider together form the key, so connecting the same provider again replaces its
// tokens instead of adding a row. Both the insert and the replacement count as an affected row and
// give true; false means the account does not exist.
bool AccountStore::storeConnection(qint64 accountId, const Connection &c) const {
    return run(database_.connection(),
               QStringLiteral("INSERT INTO connections (account_id, provider, access_token, refresh_token, "
                              "provider_user, expires_at) SELECT ?, ?, ?, ?, ?, ? WHERE EXISTS (SELECT 1 FROM accounts "
                              "WHERE id = ?) ON CONFLICT (account_id, provider) DO UPDATE SET "
                              "access_token = excluded.access_token, refresh_token = excluded.refresh_token, "
                              "provider_user = excluded.provider_user, expires_at = excluded.expires_at"),
               {accountId, c.provider, c.accessToken, c.refreshToken, c.providerUser, c.expiresAt, accountId})
               .numRowsAffected() > 0;
}

std::optional<Connection> AccountStore::connection(qint64 accountId, const QString &provider) const {
    QSqlQuery &query = run(database_.connection(),
                          QStringLiteral("SELECT access_token, refresh_token, provider_user, expires_at FROM connections "
                                         "WHERE account_id = ? AND provider = ?"),
                          {accountId, provider});
    if (!query.next())
        return std::nullopt;
    // The order follows Connection's fields, so a change to either the SELECT or the struct must
    // be made in both.
    return Connection{provider, query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                      query.value(3).toLongLong()};
}

QStringList AccountStore::connectedProviders(qint64 accountId) const {
    QSqlQuery &query =
        run(database_.connection(), QStringLiteral("SELECT provider FROM connections WHERE account_id = ?"), {accountId});
    QStringList providers;
    while (query.next())
        providers << query.value(0).toString();
    return providers;
}

bool AccountStore::deleteAccount(qint64 accountId) const {
    Transaction transaction(database_, database_.connection());
    // Dependent rows go before the account they reference. Table names cannot be bound as values,
    // so they are put into the text, which is acceptable because they come from this fixed list.
    for (const char *table : {"tokens", "sync_blobs", "connections", "grants"})
        run(transaction.db(), QStringLiteral("DELETE FROM %1 WHERE account_id = ?").arg(QLatin1String(table)),
            {accountId});
    const bool existed =
        run(transaction.db(), QStringLiteral("DELETE FROM accounts WHERE id = ?"), {accountId}).numRowsAffected() > 0;
    transaction.commit();
    return existed;
}

bool AccountStore::resetPassword(const QString &email, const QString &passwordHash) const {
    Transaction transaction(database_, database_.connection());
    QSqlQuery &updated = run(transaction.db(),
                            QStringLiteral("UPDATE accounts SET password_hash = ? WHERE email = ? RETURNING id"),
                            {passwordHash, email});
    // No row means the e-mail is unknown; returning without a commit rolls the transaction back.
    if (!updated.next())
        return false;
    const qint64 id = updated.value(0).toLongLong();
    updated.finish();
    // Whoever had the old password loses every way in: sessions, connect links, consent pages.
    run(transaction.db(), QStringLiteral("DELETE FROM tokens WHERE account_id = ?"), {id});
    run(transaction.db(), QStringLiteral("DELETE FROM grants WHERE account_id = ?"), {id});
    // The new password and the removal of the old sessions take effect together, so no moment
    // exists with the password changed and old tokens still valid.
    transaction.commit();
    return true;
}

Stats AccountStore::stats() const {
    const QSqlDatabase db = database_.connection();
    // The values fill Stats in the order of its fields. They are separate reads outside a
    // transaction, so writes in between can make them differ slightly in time.
    return {count(db, QStringLiteral("SELECT COUNT(*) FROM accounts")),
            count(db, QStringLiteral("SELECT COUNT(*) FROM tokens")),
            count(db, QStringLiteral("SELECT COUNT(*) FROM sync_blobs")),
            count(db, QStringLiteral("SELECT COUNT(*) FROM connections WHERE provider = 'polar'")),
            count(db, QStringLiteral("SELECT COUNT(*) FROM connections WHERE provider = 'strava'")),
            count(db, QStringLiteral("SELECT COUNT(*) FROM telemetry")),
            count(db, QStringLiteral("SELECT value FROM counters WHERE name = 'telemetry_bytes'"))};
}

} // namespace tws
