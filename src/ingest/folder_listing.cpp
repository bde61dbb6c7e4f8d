/*
 * Lists a folder's files with the size and modification time that later tell whether a file
 * changed, and tests path endings.
 */
#include "ingest/folder_listing.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace tw {

std::optional<QList<FileEntry>> listFiles(const QString &dir) {
    const QDir folder(dir);
    // An empty folder yields an empty list instead; ImportFolder::readRoutes keeps its published
    // routes only on nullopt.
    if (!folder.exists() || !folder.isReadable())
        return std::nullopt;
    QList<FileEntry> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        files.append({info.filePath(), info.size(), info.lastModified().toMSecsSinceEpoch()});
    }
    return files;
}

bool hasExtension(const QString &path, QLatin1StringView extension) {
    return path.endsWith(extension, Qt::CaseInsensitive);
}

} // namespace tw
