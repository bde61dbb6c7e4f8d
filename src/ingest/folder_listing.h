#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tw {

// One regular file of a folder, with what tells whether it changed.
struct FileEntry {
    QString path;
    qint64 size = 0;
    qint64 modifiedMs = 0;

    bool operator==(const FileEntry &) const = default;
};

// The regular files directly in dir (not in subfolders), in the order the file
// system lists them; absent when the folder cannot be listed. Blocking.
std::optional<QList<FileEntry>> listFiles(const QString &dir);

// Whether the path ends with the extension (".fit"), ignoring case.
bool hasExtension(const QString &path, QLatin1StringView extension);

} // namespace tw
