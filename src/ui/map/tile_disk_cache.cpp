#include "ui/map/tile_disk_cache.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <vector>

namespace tw::ui::map::tile_disk_cache {

namespace {

// A real tile is some tens of kilobytes; anything larger is not read back.
constexpr qint64 maxTileBytes = 1024 * 1024;

std::optional<QImage> decodePng(const QByteArray &bytes) {
    QImage image;
    if (!image.loadFromData(bytes, "PNG") || image.isNull())
        return std::nullopt;
    return image;
}

} // namespace

QString pathOf(const QString &dir, int z, int x, int y) {
    return QStringLiteral("%1/%2/%3/%4.png").arg(dir).arg(z).arg(x).arg(y);
}

std::optional<QImage> read(const QString &dir, int z, int x, int y) {
    QFile file(pathOf(dir, z, x, y));
    if (file.size() > maxTileBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decodePng(file.readAll());
}

std::optional<QImage> decodeAndStore(const QString &dir, int z, int x, int y, const QByteArray &png) {
    auto image = decodePng(png);
    if (!image)
        return std::nullopt;
    const QString path = pathOf(dir, z, x, y);
    // Written whole or not at all, so a half tile never paints.
    if (QDir().mkpath(QFileInfo(path).absolutePath())) {
        QSaveFile out(path);
        if (out.open(QIODevice::WriteOnly) && out.write(png) == png.size())
            out.commit();
    }
    return image;
}

void trim(const QString &dir, qint64 limit) {
    struct Entry {
        QString path;
        qint64 size;
        QDateTime modified;
    };
    std::vector<Entry> files;
    qint64 total = 0;
    QDirIterator it(dir, {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        files.push_back({info.filePath(), info.size(), info.lastModified()});
        total += info.size();
    }
    if (total <= limit)
        return;
    std::sort(files.begin(), files.end(), [](const Entry &a, const Entry &b) { return a.modified < b.modified; });
    for (const Entry &file : files) {
        if (total <= limit)
            break;
        if (QFile::remove(file.path))
            total -= file.size;
    }
}

} // namespace tw::ui::map::tile_disk_cache
