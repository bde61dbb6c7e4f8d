/*
 * Gives tests a private environment and home folder, and small helpers for files and coroutines.
 * ScopedEnv saves a variable before each change and restores it on destruction; TempHome uses it
 * to point the home variables at its temporary folder.
 */
#include "temp_env.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>

namespace tw::test {

ScopedEnv::~ScopedEnv() {
    // Goes backwards so that the oldest saved value is written last: after set A=1 and set A=2,
    // the original value of A is what remains.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->second)
            qputenv(it->first.constData(), *it->second);
        else
            qunsetenv(it->first.constData());
    }
}

void ScopedEnv::remember(const char *name) {
    // nullopt marks a variable that was not set, which is restored by unsetting it rather than by
    // writing an empty value.
    saved_.emplace_back(QByteArray(name),
                        qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
}

void ScopedEnv::set(const char *name, const QString &value) {
    remember(name);
    qputenv(name, value.toUtf8());
}

void ScopedEnv::unset(const char *name) {
    remember(name);
    qunsetenv(name);
}

TempHome::TempHome() {
    env_.set("APPDATA", dir_.path());
    env_.set("USERPROFILE", dir_.path());
}

QString TempHome::stateDir() const { return QDir(dir_.path()).filePath(QStringLiteral("TIDEWREN")); }

QString TempHome::stateFile() const { return QDir(stateDir()).filePath(QStringLiteral("state.json")); }

void runTask(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }

QByteArray readAll(const QString &path) {
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

} // namespace tw::test
