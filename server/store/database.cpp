#include "store/database.h"

#include <QSqlError>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <unordered_map>

namespace tws {

namespace {

QString connectionName() {
    return QStringLiteral("tidewren-%1").arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
}

// Statements prepared once per thread's connection: PostgreSQL then needs one round trip
// per statement instead of three (prepare, execute, deallocate).
thread_local std::unordered_map<QString, QSqlQuery> prepared;

// A statement left open holds SQLite's read snapshot and stops a COMMIT; the previous
// results are done with once the next statement runs.
void finishStatements() {
    for (auto &[sql, statement] : prepared)
        statement.finish();
}

void fail(const QString &what, const QSqlError &error) {
    throw DatabaseError((what + QStringLiteral(": ") + error.text()).toStdString());
}

void openPostgres(QSqlDatabase &db, const QString &target) {
    const QUrl url(target);
    db.setHostName(url.host());
    if (url.port() > 0)
        db.setPort(url.port());
    db.setUserName(url.userName());
    db.setPassword(url.password());
    db.setDatabaseName(url.path().mid(1));
    // libpq options such as sslmode=require pass through from the query.
    QStringList options;
    for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        options << key + QLatin1Char('=') + value;
    db.setConnectOptions(options.join(QLatin1Char(';')));
}

} // namespace

Database::Database(const QString &target)
    : target_(target),
      dialect_(target.startsWith(QStringLiteral("postgresql://")) || target.startsWith(QStringLiteral("postgres://"))
                   ? Dialect::postgres
                   : Dialect::sqlite) {}

QString Database::describe() const {
    if (dialect_ == Dialect::sqlite)
        return target_;
    QUrl url(target_);
    url.setPassword(QString());
    return url.toString();
}

QSqlDatabase Database::connection() const {
    const QString name = connectionName();
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            return db;
    }
    QSqlDatabase db = QSqlDatabase::contains(name)
                          ? QSqlDatabase::database(name, false)
                          : QSqlDatabase::addDatabase(dialect_ == Dialect::sqlite ? QStringLiteral("QSQLITE")
                                                                                  : QStringLiteral("QPSQL"),
                                                      name);
    if (!db.isValid())
        throw DatabaseError("the Qt SQL driver for this database is not installed");
    prepared.clear(); // they belonged to the connection that closed
    if (dialect_ == Dialect::sqlite) {
        db.setDatabaseName(target_);
        // Writers of other threads hold the file lock for a moment; wait rather than fail.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        openPostgres(db, target_);
    }
    if (!db.open())
        fail(QStringLiteral("cannot open ") + describe(), db.lastError());
    if (dialect_ == Dialect::sqlite) {
        // WAL lets readers go on while one writes; a commit survives a killed process.
        run(db, QStringLiteral("PRAGMA journal_mode=WAL"));
        run(db, QStringLiteral("PRAGMA synchronous=NORMAL"));
        run(db, QStringLiteral("PRAGMA foreign_keys=ON"));
    }
    return db;
}

void Database::release() const {
    const QString name = connectionName();
    if (!QSqlDatabase::contains(name))
        return;
    prepared.clear();
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

QSqlQuery &run(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values) {
    // PostgreSQL prepares no DDL; a statement without values needs no preparing anyway.
    const bool bound = values.size() > 0;
    auto cached = prepared.find(sql);
    if (cached == prepared.end() || cached->second.driver() != db.driver()) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (bound && !query.prepare(sql))
            fail(QStringLiteral("cannot prepare \"%1\"").arg(sql), query.lastError());
        cached = prepared.insert_or_assign(sql, std::move(query)).first;
    }
    QSqlQuery &statement = cached->second;
    finishStatements();
    for (int i = 0; const QVariant &value : values)
        statement.bindValue(i++, value);
    if (!(bound ? statement.exec() : statement.exec(sql)))
        fail(QStringLiteral("cannot run \"%1\"").arg(sql), statement.lastError());
    return statement;
}

Transaction::Transaction(const Database &database, QSqlDatabase db) : db_(std::move(db)) {
    finishStatements();
    QSqlQuery begin(db_);
    if (!begin.exec(database.dialect() == Dialect::sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN")))
        fail(QStringLiteral("cannot begin a transaction"), begin.lastError());
}

Transaction::~Transaction() {
    if (!open_)
        return;
    finishStatements();
    QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
}

void Transaction::commit() {
    finishStatements();
    QSqlQuery query(db_);
    if (!query.exec(QStringLiteral("COMMIT")))
        fail(QStringLiteral("cannot commit"), query.lastError());
    open_ = false;
}

} // namespace tws
