#include "ui/map/tile_source.h"

#include "net/http_client.h"
#include "net/user_agent.h"
#include "ui/map/tile_disk_cache.h"

#include <QCoroFuture>
#include <QPointer>
#include <QUrl>
#include <QtConcurrent>

namespace tw::ui::map {

namespace {

// The tile servers' usage policy asks for few parallel requests.
constexpr int maxParallel = 4;
// Tiles held decoded, in pixel cost: about 200 tiles of 256 × 256.
constexpr int memoryTiles = 200;
constexpr int trimEvery = 64;
// A hostile server could send anything; a real tile is some tens of kilobytes.
constexpr qint64 maxTileBytes = 1024 * 1024;

QString urlFor(const QString &pattern, const TileKey &key) {
    QString url = pattern;
    url.replace(QLatin1String("{z}"), QString::number(key.z));
    url.replace(QLatin1String("{x}"), QString::number(key.x));
    url.replace(QLatin1String("{y}"), QString::number(key.y));
    return url;
}

HttpOptions tileOptions() {
    HttpOptions options;
    options.replyTimeout = std::chrono::milliseconds(15000);
    options.maxBodyBytes = maxTileBytes;
    options.headers = {{"User-Agent", QByteArray(userAgent) + " tidewren-map"}};
    return options;
}

std::optional<QImage> readCached(const QString &dir, const TileKey &key) {
    return tile_disk_cache::read(dir, key.z, key.x, key.y);
}

std::optional<QImage> storeFetched(const QString &dir, const TileKey &key, const QByteArray &bytes) {
    return tile_disk_cache::decodeAndStore(dir, key.z, key.x, key.y, bytes);
}

void trimCache(const QString &dir) { tile_disk_cache::trim(dir); }

} // namespace

TileSource::TileSource(QString urlTemplate, QString cacheDir, QObject *parent)
    : QObject(parent), urlTemplate_(std::move(urlTemplate)), cacheDir_(std::move(cacheDir)), memory_(memoryTiles) {}

QPixmap TileSource::tile(const TileKey &key) const {
    const QPixmap *known = memory_.object(key);
    return known ? *known : QPixmap();
}

void TileSource::want(const QList<TileKey> &keys) {
    waiting_.clear();
    for (const TileKey &key : keys)
        if (!memory_.contains(key) && !loading_.contains(key) && !failed_.contains(key))
            waiting_.append(key);
    startNext();
}

void TileSource::startNext() {
    while (loading_.size() < maxParallel && !waiting_.isEmpty()) {
        const TileKey key = waiting_.takeFirst();
        loading_.insert(key);
        load(key);
    }
}

QCoro::Task<> TileSource::load(TileKey key) {
    QPointer<TileSource> self(this);
    std::optional<QImage> image = co_await QtConcurrent::run(readCached, cacheDir_, key);
    if (!self)
        co_return;
    if (!image) {
        const auto reply = co_await httpGet(QUrl(urlFor(urlTemplate_, key)), tileOptions());
        if (!self)
            co_return;
        if (reply && reply->status == 200) {
            image = co_await QtConcurrent::run(storeFetched, cacheDir_, key, reply->body);
            if (!self)
                co_return;
            if (++stored_ % trimEvery == 0)
                static_cast<void>(QtConcurrent::run(trimCache, cacheDir_));
        }
    }
    loading_.remove(key);
    if (image) {
        auto *pixmap = new QPixmap(QPixmap::fromImage(*image));
        memory_.insert(key, pixmap);
        Q_EMIT tileArrived();
    } else {
        failed_.insert(key);
    }
    startNext();
}

} // namespace tw::ui::map
