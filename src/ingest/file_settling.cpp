#include "ingest/file_settling.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstdlib>

namespace tw {

void FileSettling::trust(const QStringList &paths) {
    for (const QString &path : paths)
        trusted_.insert(path);
}

bool FileSettling::mayRead(const FileEntry &file, qint64 nowMs) const {
    // A time far in the future (a share whose clock runs ahead) says nothing about
    // copying; the look after reading still catches a file that grows meanwhile.
    return std::abs(nowMs - file.modifiedMs) >= quietMs_ || trusted_.contains(file.path);
}

bool stillAsListed(const FileEntry &file) {
    const QFileInfo info(file.path);
    return info.exists() && info.size() == file.size && info.lastModified().toMSecsSinceEpoch() == file.modifiedMs;
}

} // namespace tw
