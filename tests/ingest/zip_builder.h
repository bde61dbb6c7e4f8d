#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace tw::test {

enum class ZipMethod { Stored, Deflated, Bzip2 };

// Builds ZIP archives in memory with libzip, entries in the order added.
class ZipBuilder {
public:
    ZipBuilder &add(const QByteArray &name, const QByteArray &bytes, ZipMethod method = ZipMethod::Deflated);
    ZipBuilder &addFolder(const QByteArray &name);
    QByteArray build() const;

private:
    struct Entry {
        QByteArray name;
        QByteArray bytes;
        ZipMethod method;
        bool folder;
    };
    std::vector<Entry> entries_;
};

// Rewrites the uncompressed size that the local and the central header of the
// named entry declare, leaving the data as it is.
void setDeclaredSize(QByteArray &archive, QByteArrayView entryName, quint32 size);

// Writes the archive to path as a file of exactly totalBytes: the entries stay
// at the start, a gap of zeros (sparse where the file system allows) follows,
// then the central directory. A valid archive of any size without writing it.
void writeWithGap(const QString &path, const QByteArray &archive, qint64 totalBytes);

} // namespace tw::test
