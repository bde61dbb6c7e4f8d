#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <zip.h>

namespace tw {

struct ZipLimits {
    int maxDepth = 2;                            // the archive handed in is depth 0
    int maxFiles = 3000;                         // written files over all levels of one call
    qint64 maxArchiveBytes = 2'147'483'648;      // 2 GiB: the archive and every archive in it
    qint64 maxEntryBytes = 62'914'560;           // 60 MiB: one training file
    // Every byte inflated in one call, nested archives included: several times what
    // 3000 real activities come to, and the most a ZIP bomb can put on the disk.
    qint64 maxInflatedBytes = 4'294'967'296;     // 4 GiB
};

// One extraction: walks an archive and the archives inside it, writes every
// training file flat into targetDir, never replacing a file, and counts them.
// Nested archives go through a temporary file, so memory stays at one read
// buffer per level however large the entries are.
class ZipUnpacker {
public:
    explicit ZipUnpacker(QString targetDir, ZipLimits limits = {});

    void unpack(QByteArrayView archive);
    // The device must be open, readable and seekable.
    void unpack(QIODevice &archive);

    int count() const { return static_cast<int>(written_.size()); }
    // The files written, each complete: written under a temporary name and renamed at the end.
    const QStringList &written() const { return written_; }

private:
    void unpackSource(zip_source_t *source, int depth);
    void visitEntry(zip_t *archive, const zip_stat_t &entry, int depth);
    void unpackNested(zip_t *archive, const zip_stat_t &entry, int depth);
    void writeFile(zip_t *archive, const zip_stat_t &entry, const QString &baseName);

    QString targetDir_;
    ZipLimits limits_;
    qint64 budget_;
    QByteArray buffer_;
    QStringList written_;
};

} // namespace tw
