/*
 * Builds zip archives in memory with libzip and rewrites fields of finished archives by hand, to
 * give an entry a false size or to stretch a file with a gap. Added entries are only queued;
 * build() writes them in the order they were added. The rewriting functions start from the end
 * record, which they expect exactly 22 bytes before the end.
 */
#include "zip_builder.h"

#include <QFile>
#include <QtEndian>

#include <zip.h>

#include <gtest/gtest.h>

namespace tw::test {

namespace {

constexpr qsizetype eocdBytes = 22;

zip_int32_t libzipMethod(ZipMethod method) {
    switch (method) {
    case ZipMethod::Stored:
        return ZIP_CM_STORE;
    case ZipMethod::Deflated:
        return ZIP_CM_DEFLATE;
    case ZipMethod::Bzip2:
        return ZIP_CM_BZIP2;
    }
    return ZIP_CM_DEFAULT;
}

// Zip stores its numbers in little-endian order. These helpers do not check the range, so the
// position must lie inside the archive.
quint32 read32(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }
quint16 read16(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }
void write32(QByteArray &bytes, qsizetype at, quint32 value) { qToLittleEndian(value, bytes.data() + at); }

// Start of the end-of-central-directory record; the archives built here have no comment.
qsizetype endOfDirectory(const QByteArray &archive) {
    const qsizetype at = archive.size() - eocdBytes;
    EXPECT_TRUE(at >= 0 && archive.mid(at, 4) == QByteArray("PK\x05\x06", 4));
    return at;
}

} // namespace

ZipBuilder &ZipBuilder::add(const QByteArray &name, const QByteArray &bytes, ZipMethod method) {
    entries_.push_back({name, bytes, method, false});
    return *this;
}

ZipBuilder &ZipBuilder::addFolder(const QByteArray &name) {
    entries_.push_back({name, {}, ZipMethod::Stored, true});
    return *this;
}

QByteArray ZipBuilder::build() const {
    zip_source_t *out = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    // zip_close releases one reference, and zip_source_free at the end of the function gives back
    // this extra one.
    zip_source_keep(out); // stays readable after zip_close
    zip_t *archive = zip_open_from_source(out, ZIP_TRUNCATE, nullptr);
    if (!archive) {
        ADD_FAILURE() << "libzip cannot create an archive";
        zip_source_free(out);
        return {};
    }
    for (const Entry &entry : entries_) {
        zip_int64_t index = -1;
        if (entry.folder) {
            index = zip_dir_add(archive, entry.name.constData(), 0);
        } else {
            // The 0 at the end means libzip neither copies nor frees the bytes. They are read
            // during zip_close, so the entries must stay unchanged until then.
            zip_source_t *data = zip_source_buffer(archive, entry.bytes.constData(),
                                                   static_cast<zip_uint64_t>(entry.bytes.size()), 0);
            index = zip_file_add(archive, entry.name.constData(), data, 0);
            if (index >= 0 && zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                                       libzipMethod(entry.method), 0) != 0)
                index = -1;
        }
        EXPECT_GE(index, 0) << "cannot add " << entry.name.constData() << ": " << zip_strerror(archive);
    }
    // Compression and writing happen here, so errors in the entry data may show up only now.
    EXPECT_EQ(zip_close(archive), 0) << zip_strerror(archive);

    QByteArray bytes;
    zip_stat_t st;
    if (zip_source_stat(out, &st) == 0 && zip_source_open(out) == 0) {
        bytes.resize(static_cast<qsizetype>(st.size));
        EXPECT_EQ(zip_source_read(out, bytes.data(), st.size), static_cast<zip_int64_t>(st.size));
        zip_source_close(out);
    }
    zip_source_free(out);
    return bytes;
}

void setDeclaredSize(QByteArray &archive, QByteArrayView entryName, quint32 size) {
    const qsizetype eocd = endOfDirectory(archive);
    qsizetype at = read32(archive, eocd + 16);
    bool found = false;
    for (int entry = 0; entry < read16(archive, eocd + 10); ++entry) {
        const quint16 nameBytes = read16(archive, at + 28);
        if (QByteArrayView(archive).sliced(at + 46, nameBytes) == entryName) {
            // The uncompressed size is stored twice, in the central directory and in the entry's
            // local header, whose position is at offset 42. Both copies are changed so that they
            // agree.
            write32(archive, at + 24, size);
            write32(archive, read32(archive, at + 42) + 22, size);
            found = true;
        }
        // Directory records vary in length: 46 fixed bytes, then name, extra field and comment. A
        // 5-byte name with neither of the others puts the next record 51 bytes on.
        at += 46 + nameBytes + read16(archive, at + 30) + read16(archive, at + 32);
    }
    EXPECT_TRUE(found) << "no entry " << entryName.toByteArray().constData();
}

void writeWithGap(const QString &path, const QByteArray &archive, qint64 totalBytes) {
    const qsizetype eocd = endOfDirectory(archive);
    const qsizetype directory = read32(archive, eocd + 16);
    QByteArray tail = archive.sliced(directory);
    // With the directory at 1000 in a 1200-byte archive and a total of 5000, the 200-byte tail
    // moves to 4800. Only the directory's own offset needs changing, because the entries before it
    // stay in place. That field has 32 bits, so the new position must fit.
    const qint64 tailAt = totalBytes - tail.size();
    write32(tail, eocd - directory + 16, static_cast<quint32>(tailAt));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(archive.first(directory)), directory);
    // Seeking past the end and writing there leaves a gap that reads as zeros.
    ASSERT_TRUE(file.seek(tailAt));
    ASSERT_EQ(file.write(tail), tail.size());
}

} // namespace tw::test
