#include "ingest/zip_unpacker.h"

#include "ingest/zip_device_source.h"
#include "ingest/zip_entry_copy.h"
#include "ingest/zip_entry_name.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <memory>
#include <utility>

namespace tw {

namespace {

constexpr qsizetype readBufferBytes = 256 * 1024;

constexpr zip_uint64_t neededStat = ZIP_STAT_NAME | ZIP_STAT_INDEX | ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD;

struct ArchiveDiscarder {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};

// Other methods (bzip2, xz, zstd) inflate far more slowly, which would stretch
// the time a bomb can cost within the byte budget; no training export uses them.
bool isSupportedMethod(zip_int32_t method) { return method == ZIP_CM_STORE || method == ZIP_CM_DEFLATE; }

} // namespace

ZipUnpacker::ZipUnpacker(QString targetDir, ZipLimits limits)
    : targetDir_(std::move(targetDir)), limits_(limits), budget_(limits.maxInflatedBytes),
      buffer_(readBufferBytes, Qt::Uninitialized) {}

void ZipUnpacker::unpack(QByteArrayView archive) {
    if (archive.size() > limits_.maxArchiveBytes)
        return;
    unpackSource(zip_source_buffer_create(archive.data(), static_cast<zip_uint64_t>(archive.size()), 0, nullptr), 0);
}

void ZipUnpacker::unpack(QIODevice &archive) {
    if (archive.size() > limits_.maxArchiveBytes)
        return;
    unpackSource(zipSourceFromDevice(archive), 0);
}

void ZipUnpacker::unpackSource(zip_source_t *source, int depth) {
    if (!source)
        return;
    zip_error_t error;
    zip_error_init(&error);
    zip_t *opened = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!opened) {
        zip_source_free(source);
        return;
    }
    const std::unique_ptr<zip_t, ArchiveDiscarder> archive(opened);
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < entries && written_.size() < limits_.maxFiles; ++index) {
        zip_stat_t entry;
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &entry) == 0 &&
            (entry.valid & neededStat) == neededStat)
            visitEntry(archive.get(), entry, depth);
    }
}

void ZipUnpacker::visitEntry(zip_t *archive, const zip_stat_t &entry, int depth) {
    const QString name = QString::fromUtf8(entry.name);
    if (name.endsWith(QLatin1Char('/')) || !isSupportedMethod(entry.comp_method))
        return;
    const QString baseName = zipEntryBaseName(name);
    if (baseName.toLower().endsWith(QLatin1String(".zip")))
        unpackNested(archive, entry, depth + 1);
    else if (isTrainingFileName(baseName) && !baseName.startsWith(QLatin1Char('.')) && isPortableFileName(baseName))
        writeFile(archive, entry, baseName);
}

void ZipUnpacker::unpackNested(zip_t *archive, const zip_stat_t &entry, int depth) {
    if (depth > limits_.maxDepth || entry.size > static_cast<zip_uint64_t>(limits_.maxArchiveBytes))
        return;
    // In the system's temporary folder: the import folder is watched and scanned.
    QTemporaryFile spill;
    if (spill.open() && copyZipEntry(archive, entry.index, entry.size, spill, budget_, buffer_) && spill.flush())
        unpackSource(zipSourceFromDevice(spill), depth);
}

void ZipUnpacker::writeFile(zip_t *archive, const zip_stat_t &entry, const QString &baseName) {
    if (entry.size == 0 || entry.size > static_cast<zip_uint64_t>(limits_.maxEntryBytes))
        return;
    const QString target = platform::joinPath(targetDir_, baseName);
    if (QFileInfo::exists(target))
        return;
    // Written under a hidden name the scans ignore and renamed when complete, so a
    // failed entry leaves nothing behind. The rename never replaces: if a file of
    // that name appeared meanwhile, it stays and ours is dropped.
    QTemporaryFile part(platform::joinPath(targetDir_, QStringLiteral(".tidewren-unzip-XXXXXX")));
    if (!part.open() || !copyZipEntry(archive, entry.index, entry.size, part, budget_, buffer_) ||
        !part.rename(target))
        return;
    // The renamed file is still the temporary's to delete until told otherwise.
    part.setAutoRemove(false);
    written_.append(target);
}

} // namespace tw
