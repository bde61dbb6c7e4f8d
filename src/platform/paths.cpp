/*
 * Works out the folders the app uses from environment variables first and Qt's standard locations
 * second. The functions only compute paths and create nothing on disk. stateDir and importDir can
 * be absent, while the others fall back to some path.
 */
#include "platform/paths.h"

#include <QDir>
#include <QStandardPaths>

namespace tw::platform {

namespace {

// A variable that is set but empty counts as unset, so it cannot produce a path at the root.
std::optional<QString> envDir(const char *name) {
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

QString documentsDir() {
    // Checked on every system, so setting USERPROFILE redirects the documents folder on Linux as
    // well.
    if (const auto home = envDir("USERPROFILE"))
        return joinPath(*home, QStringLiteral("Documents"));
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

QString joinPath(const QString &dir, const QString &name) {
    // cleanPath removes doubled slashes and dot segments: "/home/a/" and "x" give "/home/a/x". The
    // name may itself hold several levels, as in tileCacheDir.
    return QDir::toNativeSeparators(QDir::cleanPath(dir + QLatin1Char('/') + name));
}

std::optional<QString> stateDir() {
    // APPDATA wins on every system; only without it do the platforms differ.
    if (const auto appData = envDir("APPDATA"))
        return joinPath(*appData, QStringLiteral("TIDEWREN"));
#ifdef Q_OS_WIN
    return std::nullopt;
#else
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        return std::nullopt;
    return joinPath(config, QStringLiteral("TIDEWREN"));
#endif
}

std::optional<QString> importDir() {
#ifdef Q_OS_WIN
    if (!envDir("USERPROFILE"))
        return std::nullopt;
#endif
    const QString documents = documentsDir();
    if (documents.isEmpty())
        return std::nullopt;
    return joinPath(documents, QStringLiteral("TIDEWREN-Import"));
}

QString exportDir() {
    // Windows without a user profile has no documents folder to guess; the temporary one always exists.
#ifdef Q_OS_WIN
    if (!envDir("USERPROFILE"))
        return joinPath(QDir::tempPath(), QStringLiteral("TIDEWREN-Export"));
#endif
    const QString documents = documentsDir();
    return joinPath(documents.isEmpty() ? QDir::tempPath() : documents, QStringLiteral("TIDEWREN-Export"));
}

QString tileCacheDir() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return joinPath(base, QStringLiteral("TIDEWREN/tiles"));
}

QString defaultGarminDbPath() {
#ifdef Q_OS_WIN
    return QStringLiteral("D:\\HealthData");
#else
    return joinPath(QDir::homePath(), QStringLiteral("HealthData"));
#endif
}

} // namespace tw::platform
