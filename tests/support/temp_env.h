#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <qcorotask.h>

#include <optional>
#include <utility>
#include <vector>

namespace tw::test {

// Sets environment variables for one test and puts the old values back after it.
class ScopedEnv {
public:
    ScopedEnv() = default;
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

    void set(const char *name, const QString &value);
    void unset(const char *name);

private:
    void remember(const char *name);
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> saved_;
};

// A fresh folder that APPDATA and USERPROFILE point at for the test's lifetime.
class TempHome {
public:
    TempHome();
    QString path() const { return dir_.path(); }
    QString stateDir() const; // $APPDATA/TIDEWREN
    QString stateFile() const;

private:
    QTemporaryDir dir_;
    ScopedEnv env_;
};

// Runs a coroutine to completion on a nested event loop; for tests only.
void runTask(QCoro::Task<> task);

QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &bytes);

} // namespace tw::test
