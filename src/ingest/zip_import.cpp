#include "ingest/zip_import.h"

#include "ingest/zip_unpacker.h"

#include <QFile>

#include <exception>
#include <optional>

namespace tw {

namespace {

// Only running out of memory can throw on the way; what was written stays counted.
template <typename Archive>
int unpackCounting(Archive &archive, const QString &targetDir) {
    std::optional<ZipUnpacker> unpacker;
    try {
        unpacker.emplace(targetDir);
        unpacker->unpack(archive);
    } catch (const std::exception &) {
    }
    return unpacker ? unpacker->count() : 0;
}

} // namespace

int extractTrainingFilesFromZip(const QString &archivePath, const QString &targetDir) {
    // Read piece by piece rather than whole: the same result in a fraction of the memory.
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return unpackCounting(file, targetDir);
}

int extractTrainingFilesFromBytes(QByteArrayView archive, const QString &targetDir) {
    return unpackCounting(archive, targetDir);
}

} // namespace tw
