#pragma once

#include "core/json.h"

#include <QFuture>
#include <QString>
#include <QStringList>
#include "core/serial_queue.h"

#include <qcorotask.h>

#include <functional>
#include <optional>

namespace tw {

// The application's only persistent storage: one JSON object in state.json,
// held in memory and rewritten whole after every change. Writes run one at a
// time on a private worker thread, each with the snapshot taken at set(), and
// replace state.json in one atomic step.
class Store {
public:
    // stateDir absent = memory-only mode: changes live in memory and are never written.
    explicit Store(std::optional<QString> stateDir);
    ~Store(); // waits for queued writes: nothing the user changed is lost on exit
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    QCoro::Task<> init();

    std::optional<QString> getString(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    std::optional<double> getReal(const QString &key) const;
    std::optional<double> getNumber(const QString &key) const; // integer or real
    QStringList getStringList(const QString &key) const;
    QList<qint64> getIntList(const QString &key) const;
    bool holdsList(const QString &key) const; // a list, empty or not

    // A null value removes the key. Schedules one complete rewrite of the file.
    void set(const QString &key, Json value);

    // Forgets everything and deletes the files; later changes are written anew.
    QCoro::Task<> wipe();

    std::optional<QString> file() const { return file_; }
    const Json &data() const { return data_; }

    // The handle of the last queued write; tests and wipe() wait on it.
    QFuture<void> pendingWrite() const { return writeQueue_; }

private:
    QFuture<void> flush();
    // Runs job on writer_ once every job queued before it has finished.
    void enqueue(std::function<void()> job);
    const Json *find(const QString &key) const;

    std::optional<QString> dir_;
    Json data_ = Json::object();
    std::optional<QString> file_;
    SerialQueue writer_; // its destructor lets queued writes land
    QFuture<void> writeQueue_;
};

} // namespace tw
