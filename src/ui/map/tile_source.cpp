/*
 * Serves map tiles from decoded memory and fills the gaps in the background, first from disk and
 * then from the tile server. Each new wish list rebuilds the queue, leaving out tiles already in
 * memory, loading or pausing after a failure. A few loads run at once, and each one starts the
 * next when it ends. File work and decoding run in workers, while the bookkeeping stays with the
 * object between awaits.
 */
#include "ui/map/tile_source.h"

#include "net/http_client.h"
#include "net/user_agent.h"
#include "ui/map/tile_disk_cache.h"
#include "ui/map/tile_freshness.h"

#include <QCoroFuture>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent>

#include <algorithm>

namespace tw::ui::map {

namespace {

// The tile servers' usage policy asks for few parallel requests.
constexpr int maxParallel = 4;
// Tiles held decoded, in pixel cost: about 200 tiles of 256 × 256, or 50 of 512 × 512.
constexpr qsizetype memoryPixels = 200 * 256 * 256;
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

} // namespace

// Members initialise in declaration order, so urlTemplate_ must be declared before serverFolder_,
// which reads it after the parameter was moved from.
TileSource::TileSource(QString urlTemplate, QString cacheDir, QObject *parent)
    : QObject(parent), urlTemplate_(std::move(urlTemplate)), serverFolder_(serverFolderOf(urlTemplate_)),
      disk_(&TileDiskCache::at(cacheDir)), memory_(memoryPixels) {}

// Returns a copy, since a later insert may evict and delete the cached pixmap.
QPixmap TileSource::tile(const TileKey &key) const {
    const QPixmap *known = memory_.object(key);
    return known ? *known : QPixmap();
}

// Replaces the earlier list: tiles still waiting from it are dropped unless wanted again, but
// loads under way finish.
void TileSource::want(const QList<TileKey> &keys) {
    wanted_ = keys;
    queueWanted();
}

void TileSource::setRetryDelays(std::chrono::milliseconds first, std::chrono::milliseconds longest) {
    firstRetry_ = first;
    longestRetry_ = longest;
}

void TileSource::queueWanted() {
    waiting_.clear();
    for (const TileKey &key : std::as_const(wanted_)) {
        const auto failure = failures_.constFind(key);
        const bool pausing = failure != failures_.cend() && !failure->retryAt.hasExpired();
        if (!memory_.contains(key) && !loading_.contains(key) && !pausing)
            waiting_.append(key);
    }
    startNext();
}

void TileSource::startNext() {
    while (loading_.size() < maxParallel && !waiting_.isEmpty()) {
        const TileKey key = waiting_.takeFirst();
        // Marked before load runs, so the loop's limit counts it and queueWanted does not queue it
        // again.
        loading_.insert(key);
        load(key);
    }
}

// Takes the key by value because the coroutine outlives the caller's variable. This object may be
// destroyed during any await, hence the check of self after each.
QCoro::Task<> TileSource::load(TileKey key) {
    QPointer<TileSource> self(this);
    const TilePlace place{serverFolder_, key.z, key.x, key.y};
    const std::optional<CachedTile> cached = co_await QtConcurrent::run(&TileDiskCache::read, disk_, place);
    if (!self)
        co_return;
    // Shown at once even when stale: asking the server may take long or fail.
    if (cached)
        show(key, cached->image);
    // A stale tile counts as shown even if the server then fails, so no retry is scheduled for it.
    bool shown = cached.has_value();
    if (!cached || cached->freshness.expiredAt(QDateTime::currentDateTimeUtc())) {
        HttpOptions options = tileOptions();
        if (cached)
            options.headers += revalidationHeaders(cached->freshness);
        const auto reply = co_await httpGet(QUrl(urlFor(urlTemplate_, key)), options);
        if (!self)
            co_return;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        if (reply && reply->status == 304 && cached) {
            co_await QtConcurrent::run(&TileDiskCache::renew, disk_, place, renewed(cached->freshness, *reply, now));
            if (!self)
                co_return;
        } else if (reply && reply->status == 200) {
            const std::optional<QImage> image =
                co_await QtConcurrent::run(&TileDiskCache::store, disk_, place, reply->body, freshnessOf(*reply, now));
            if (!self)
                co_return;
            // A 200 whose body is not a tile leaves image empty and, without a disk copy, counts
            // as a failure.
            if (image)
                show(key, *image);
            shown = shown || image.has_value();
        }
        // Anything else keeps the tile from disk, if there is one: offline, or refused this once.
    }
    loading_.remove(key);
    if (shown)
        failures_.remove(key);
    else
        noteFailure(key);
    startNext();
}

void TileSource::show(const TileKey &key, const QImage &image) {
    // The cache owns the pixmap and weighs it by pixels: 256 × 256 costs 65536.
    memory_.insert(key, new QPixmap(QPixmap::fromImage(image)), static_cast<qsizetype>(image.width()) * image.height());
    Q_EMIT tileArrived();
}

void TileSource::noteFailure(const TileKey &key) {
    Failure &failure = failures_[key];
    std::chrono::milliseconds pause = firstRetry_;
    // Doubles per earlier failure up to the limit: with 1 s and 5 s, the pauses are 1, 2, 4, 5, 5.
    for (int i = 0; i < failure.count && pause < longestRetry_; ++i)
        pause *= 2;
    pause = std::min(pause, longestRetry_);
    ++failure.count;
    // Precise, as is the timer below: a coarse one could fire early, and queueWanted would still
    // skip the key as pausing.
    failure.retryAt = QDeadlineTimer(pause, Qt::PreciseTimer);
    // Asks again even when nothing repaints the map meanwhile.
    QTimer::singleShot(pause, Qt::PreciseTimer, this, &TileSource::queueWanted);
}

} // namespace tw::ui::map
