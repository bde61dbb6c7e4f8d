/*
 * Creates and upgrades the database tables from an ordered list of SQL steps, recording each
 * applied step as a row in schema_version. A first transaction makes sure that table exists, then
 * the highest recorded version is compared with the end of the list, and the loop applies what is
 * still lacking. Statements go through run() on the calling thread's connection, the same one the
 * open Transaction uses, so they commit or roll back together.
 */
#include "store/migrations.h"

#include "store/database.h"

#include <QDateTime>
#include <QStringList>

namespace tws {

namespace {

// One step of the schema. "%id" stands for the dialect's auto-numbered key column.
struct Migration {
    int version;
    QStringList statements;
};

// Versions must ascend: the last entry counts as the newest, and a step is skipped once the
// highest recorded version reaches its own.
const QList<Migration> &migrations() {
    static const QList<Migration> all{
        {1,
         {QStringLiteral("CREATE TABLE accounts (id %id, email TEXT NOT NULL UNIQUE, name TEXT NOT NULL, "
                         "password_hash TEXT NOT NULL, created_at BIGINT NOT NULL)"),
          QStringLiteral("CREATE TABLE tokens (id %id, digest TEXT NOT NULL UNIQUE, "
                         "account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, "
                         "created_at BIGINT NOT NULL, last_used BIGINT NOT NULL)"),
          QStringLiteral("CREATE INDEX tokens_by_account ON tokens (account_id, id)"),
          QStringLiteral("CREATE TABLE sync_blobs (account_id BIGINT PRIMARY KEY REFERENCES accounts(id) ON DELETE "
                         "CASCADE, blob TEXT NOT NULL, updated_at BIGINT NOT NULL)"),
          QStringLiteral("CREATE TABLE connections (account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE "
                         "CASCADE, provider TEXT NOT NULL, access_token TEXT NOT NULL, refresh_token TEXT NOT NULL, "
                         "provider_user TEXT NOT NULL, expires_at BIGINT NOT NULL, PRIMARY KEY (account_id, provider))"),
          // One-time connect tickets and OAuth states, both only as digests.
          QStringLiteral("CREATE TABLE grants (digest TEXT PRIMARY KEY, kind TEXT NOT NULL, "
                         "account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, "
                         "expires_at BIGINT NOT NULL)"),
          QStringLiteral("CREATE TABLE telemetry (id %id, received_at BIGINT NOT NULL, record TEXT NOT NULL, "
                         "bytes BIGINT NOT NULL)"),
          QStringLiteral("CREATE TABLE counters (name TEXT PRIMARY KEY, value BIGINT NOT NULL)"),
          QStringLiteral("INSERT INTO counters (name, value) VALUES ('telemetry_bytes', 0)")}},
    };
    return all;
}

// Works on its own copy, so the shared list keeps its "%id"; on SQLite "id %id" becomes "id
// INTEGER PRIMARY KEY".
QString forDialect(QString statement, Dialect dialect) {
    return statement.replace(QStringLiteral("%id"), dialect == Dialect::sqlite ? QStringLiteral("INTEGER PRIMARY KEY")
                                                                               : QStringLiteral("BIGSERIAL PRIMARY KEY"));
}

// Servers sharing one PostgreSQL database queue here, from the version table's creation on (two
// creating it at once would collide); SQLite's write lock does the same.
void waitForOtherMigrations(const Database &database, const QSqlDatabase &db) {
    // The lock lasts until the surrounding transaction ends, so call this only inside one.
    if (database.dialect() == Dialect::postgres)
        run(db, QStringLiteral("SELECT pg_advisory_xact_lock(7311)"));
}

// An empty table gives 0, below the first migration's 1, so a new database gets every step.
int currentVersion(const QSqlDatabase &db) {
    QSqlQuery &query = run(db, QStringLiteral("SELECT COALESCE(MAX(version), 0) FROM schema_version"));
    return query.next() ? query.value(0).toInt() : 0;
}

} // namespace

int newestSchemaVersion() { return migrations().constLast().version; }

void migrate(const Database &database) {
    QSqlDatabase db = database.connection();
    {
        Transaction transaction(database, db);
        waitForOtherMigrations(database, db);
        run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY, applied_at BIGINT)"));
        transaction.commit();
    }
    // A recorded 2 against a newest 1 stops here, before any step runs; equal versions pass and
    // the loop skips everything.
    if (currentVersion(db) > newestSchemaVersion())
        throw DatabaseError("the database was written by a newer server; update this one first");
    for (const Migration &migration : migrations()) {
        Transaction transaction(database, db);
        waitForOtherMigrations(database, db);
        // Read again under the lock, since another server may have applied this step meanwhile;
        // continue destroys the uncommitted transaction, which rolls back and frees the lock.
        if (currentVersion(db) >= migration.version)
            continue;
        for (const QString &statement : migration.statements)
            run(db, forDialect(statement, database.dialect()));
        // In the same transaction as the step's statements, so a failure leaves neither tables nor
        // version row and the next start retries the step.
        run(db, QStringLiteral("INSERT INTO schema_version (version, applied_at) VALUES (?, ?)"),
            {migration.version, QDateTime::currentMSecsSinceEpoch()});
        transaction.commit();
    }
}

} // namespace tws
