#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <stdexcept>

namespace tws {

enum class Dialect { sqlite, postgres };

// A failed statement; the request that ran it answers 500 and its transaction rolls back.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the data lives: a SQLite file, or a PostgreSQL server given as postgresql://…
// Every thread gets a connection of its own on first use.
class Database {
public:
    explicit Database(const QString &target);

    Dialect dialect() const { return dialect_; }
    // This thread's open connection; throws DatabaseError when it cannot be opened.
    QSqlDatabase connection() const;
    // Closes this thread's connection, for threads that end before the process.
    void release() const;
    // The target without a password, for messages.
    QString describe() const;

private:
    QString target_;
    Dialect dialect_;
};

// Prepares sql with "?" placeholders (once per thread), binds the values in order and runs
// it. The result is read before the next statement runs on this thread, which ends it.
QSqlQuery &run(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values = {});

// One transaction: writers take the lock at once (SQLite's BEGIN IMMEDIATE), so two
// writers never deadlock; rolled back unless committed.
class Transaction {
public:
    Transaction(const Database &database, QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    const QSqlDatabase &db() const { return db_; }
    void commit();

private:
    QSqlDatabase db_;
    bool open_ = true;
};

} // namespace tws
