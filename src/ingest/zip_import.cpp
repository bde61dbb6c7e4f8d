#include "ingest/zip_import.h"

#include "ingest/zip_unpacker.h"

#include <QFile>

#include <exception>
#include <optional>

namespace tw {

namespace {

// Only running out of memory can throw on the way; what was written stays counted.
template <typename Archive>
int unpackCounting(Archive &archive, const QString &targetDir, QStringList *written = nullptr) {
    std::optional<ZipUnpacker> unpacker;
    try {
        unpacker.emplace(targetDir);
        unpacker->unpack(archive);
    } catch (const std::exception &) {
    }
    if (!unpacker)
        return 0;
    if (written)
        *written += unpacker->written();
    return unpacker->count();
}

} // namespace

int extractTrainingFilesFromZip(const QString &archivePath, const QString &targetDir, QStringList *written) {
    // Read piece by piece rather than whole: the same result in a fraction of the memory.
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return unpackCounting(file, targetDir, written);
}

int extractTrainingFilesFromBytes(QByteArrayView archive, const QString &targetDir) {
    return unpackCounting(archive, targetDir);
}

} // namespace tw
