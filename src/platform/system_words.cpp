/*
 * Supplies the German wording for folders and system services that the texts shown to the athlete
 * insert, with one set of functions chosen at compile time. The Windows set returns fixed words,
 * while the other builds its folder names from the real paths on each call.
 */
#include "platform/system_words.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

namespace tw::platform {

#ifdef Q_OS_WIN

QString importFolderWords() { return QStringLiteral("Dokumente\\TIDEWREN-Import"); }
QString exportFolderWords() { return QStringLiteral("Dokumente\\TIDEWREN-Export"); }
QString documentsFolderWords() { return QStringLiteral("Dokumente"); }
QString locationServiceWords() { return QStringLiteral("Windows-Ortungsdienst"); }
QString inSystemWords() { return QStringLiteral("in Windows"); }

#else

namespace {

// The separator belongs to the tested prefix, so with home /home/a the folder /home/ab stays
// whole, while /home/a/Documents becomes ~/Documents.
QString shownFolder(const QString &folder) {
    const QString home = QDir::toNativeSeparators(QDir::homePath());
    if (folder.startsWith(home + QDir::separator()))
        return QStringLiteral("~") + folder.mid(home.size());
    return folder;
}

} // namespace

// Without an import folder the bare name is shown, which the shortening leaves as it is.
QString importFolderWords() { return shownFolder(importDir().value_or(QStringLiteral("TIDEWREN-Import"))); }
QString exportFolderWords() { return shownFolder(exportDir()); }
QString documentsFolderWords() { return shownFolder(QFileInfo(exportDir()).path()); }
QString locationServiceWords() { return QStringLiteral("Ortungsdienst des Systems"); }
QString inSystemWords() { return QStringLiteral("im System"); }

#endif

} // namespace tw::platform
