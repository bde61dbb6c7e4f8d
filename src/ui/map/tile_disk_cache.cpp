#include "ui/map/tile_disk_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTimeZone>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace tw::ui::map {

namespace {

// A real tile is some tens of kilobytes; anything larger is not read back.
constexpr qint64 maxTileBytes = 1024 * 1024;
// A use is written at most this often, so panning over cached tiles does not write all the time.
constexpr qint64 useResolutionSecs = 3600;

std::optional<QImage> decodeTile(const QByteArray &bytes) {
    QImage image;
    if (!image.loadFromData(bytes, "PNG") || image.width() != image.height() ||
        (image.width() != 256 && image.width() != 512))
        return std::nullopt;
    return image;
}

QString metaPathOf(const QString &pngPath) { return pngPath.chopped(4) + QStringLiteral(".meta"); }

QByteArray freshnessText(const TileFreshness &freshness) {
    QByteArray text = "expires: " + QByteArray::number(freshness.expires.isValid() ? freshness.expires.toSecsSinceEpoch() : 0) + '\n';
    if (!freshness.etag.isEmpty())
        text += "etag: " + freshness.etag + '\n';
    if (!freshness.lastModified.isEmpty())
        text += "last-modified: " + freshness.lastModified + '\n';
    return text;
}

// A missing or unreadable file leaves the tile without freshness: it is asked for again.
TileFreshness readFreshness(const QString &path) {
    QFile file(path);
    TileFreshness freshness;
    if (!file.open(QIODevice::ReadOnly))
        return freshness;
    for (const QByteArray &line : file.read(4096).split('\n')) {
        const qsizetype colon = line.indexOf(": ");
        if (colon < 0)
            continue;
        const QByteArray key = line.left(colon);
        const QByteArray value = line.mid(colon + 2);
        if (key == "expires" && value.toLongLong() > 0)
            freshness.expires = QDateTime::fromSecsSinceEpoch(value.toLongLong(), QTimeZone::utc());
        else if (key == "etag")
            freshness.etag = value;
        else if (key == "last-modified")
            freshness.lastModified = value;
    }
    return freshness;
}

void markUsed(const QString &path, const QDateTime &lastUse) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (lastUse.secsTo(now) < useResolutionSecs)
        return;
    // Windows sets file times only through a handle that may write.
    QFile file(path);
    if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        file.setFileTime(now, QFileDevice::FileModificationTime);
}

} // namespace

QString serverFolderOf(const QString &urlTemplate) {
    return QString::fromLatin1(QCryptographicHash::hash(urlTemplate.toUtf8(), QCryptographicHash::Sha256).toHex().left(12));
}

TileDiskCache::TileDiskCache(QString dir, qint64 limit) : dir_(std::move(dir)), limit_(limit) {}

TileDiskCache &TileDiskCache::at(const QString &dir) {
    static QMutex mutex;
    // Never destroyed: a worker may still be trimming while the process ends.
    static auto *const caches = new std::map<QString, std::unique_ptr<TileDiskCache>>;
    const QString key = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    QMutexLocker lock(&mutex);
    std::unique_ptr<TileDiskCache> &cache = (*caches)[key];
    if (!cache)
        cache = std::make_unique<TileDiskCache>(key);
    return *cache;
}

QString TileDiskCache::pathOf(const TilePlace &place) const {
    return QStringLiteral("%1/%2/%3/%4/%5.png")
        .arg(dir_, place.server, QString::number(place.z), QString::number(place.x), QString::number(place.y));
}

std::optional<CachedTile> TileDiskCache::read(const TilePlace &place) const {
    const QString path = pathOf(place);
    QFile file(path);
    if (file.size() > maxTileBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    auto image = decodeTile(file.readAll());
    if (!image)
        return std::nullopt;
    const QDateTime lastUse = file.fileTime(QFileDevice::FileModificationTime);
    file.close();
    markUsed(path, lastUse);
    return CachedTile{std::move(*image), readFreshness(metaPathOf(path))};
}

std::optional<QImage> TileDiskCache::store(const TilePlace &place, const QByteArray &png, const TileFreshness &freshness) {
    auto image = decodeTile(png);
    if (!image)
        return std::nullopt;
    const QString path = pathOf(place);
    QMutexLocker lock(&mutex_);
    if (!bytes_)
        trim();
    // The freshness only after its tile: a tile without one is merely asked for again.
    if (QDir().mkpath(QFileInfo(path).absolutePath()) && replace(path, png))
        replace(metaPathOf(path), freshnessText(freshness));
    if (*bytes_ > limit_)
        trim();
    return image;
}

void TileDiskCache::renew(const TilePlace &place, const TileFreshness &freshness) {
    const QString path = pathOf(place);
    QMutexLocker lock(&mutex_);
    if (!bytes_)
        trim();
    if (QFileInfo::exists(path)) // not trimmed meanwhile
        replace(metaPathOf(path), freshnessText(freshness));
}

void TileDiskCache::keepLimit() {
    QMutexLocker lock(&mutex_);
    trim();
}

void TileDiskCache::clear() {
    QMutexLocker lock(&mutex_);
    QDir(dir_).removeRecursively();
    // Counted anew at the next use: whatever the removal could not take still counts.
    bytes_.reset();
}

qint64 TileDiskCache::bytes() {
    QMutexLocker lock(&mutex_);
    if (!bytes_)
        trim();
    return *bytes_;
}

// Written whole or not at all, so a half tile never paints; the count follows what is on disk.
bool TileDiskCache::replace(const QString &path, const QByteArray &bytes) {
    const qint64 before = QFileInfo(path).size();
    QSaveFile out(path);
    const bool written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
    if (written)
        *bytes_ += bytes.size() - before;
    return written;
}

void TileDiskCache::trim() {
    struct Tile {
        qint64 bytes = 0;
        qint64 lastUse = std::numeric_limits<qint64>::min(); // a freshness without its tile goes first
        QStringList files;
    };
    QHash<QString, Tile> tiles;
    qint64 total = 0;
    QDirIterator it(dir_, {QStringLiteral("*.png"), QStringLiteral("*.meta")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        Tile &tile = tiles[info.path() + u'/' + info.completeBaseName()];
        tile.bytes += info.size();
        tile.files.append(info.filePath());
        if (info.suffix() == u"png")
            tile.lastUse = info.lastModified().toMSecsSinceEpoch();
        total += info.size();
    }
    // Down to nine tenths, so the next stores do not each scan the folder again.
    if (total > limit_) {
        std::vector<Tile> oldestFirst(tiles.cbegin(), tiles.cend());
        std::sort(oldestFirst.begin(), oldestFirst.end(), [](const Tile &a, const Tile &b) { return a.lastUse < b.lastUse; });
        for (const Tile &tile : oldestFirst) {
            if (total <= limit_ - limit_ / 10)
                break;
            for (const QString &file : tile.files) {
                const qint64 size = QFileInfo(file).size();
                if (QFile::remove(file))
                    total -= size;
            }
        }
    }
    bytes_ = total;
}

} // namespace tw::ui::map
