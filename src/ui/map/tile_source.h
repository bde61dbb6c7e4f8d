#pragma once

#include <QCache>
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>

#include <qcorotask.h>

#include <chrono>

namespace tw::ui::map {

class TileDiskCache;

struct TileKey {
    int z = 0;
    int x = 0;
    int y = 0;
    bool operator==(const TileKey &) const = default;
};

inline size_t qHash(const TileKey &key, size_t seed = 0) { return ::qHashMulti(seed, key.z, key.x, key.y); }

// Map tiles from a URL template with {z}, {x} and {y}: kept in memory and on disk, read
// and decoded off the UI thread, fetched a few at a time. A tile past its freshness is
// shown from disk at once and asked for again; one that cannot be had is asked for again
// after a pause that grows with each failure, and the map shows its background meanwhile.
class TileSource : public QObject {
    Q_OBJECT
public:
    TileSource(QString urlTemplate, QString cacheDir, QObject *parent = nullptr);

    // The tile if it is at hand, else a null pixmap.
    QPixmap tile(const TileKey &key) const;
    // The tiles in view right now, nearest first: those missing are fetched, and tiles
    // wanted earlier that are no longer in view are not started any more.
    void want(const QList<TileKey> &keys);

    int inFlight() const { return static_cast<int>(loading_.size()); }

    // The pause after a tile's first failure, doubled after each further one up to `longest`.
    void setRetryDelays(std::chrono::milliseconds first, std::chrono::milliseconds longest);

Q_SIGNALS:
    void tileArrived();

private:
    struct Failure {
        int count = 0;
        QDeadlineTimer retryAt;
    };

    void queueWanted();
    void startNext();
    QCoro::Task<> load(TileKey key);
    void show(const TileKey &key, const QImage &image);
    void noteFailure(const TileKey &key);

    QString urlTemplate_;
    QString serverFolder_;
    TileDiskCache *disk_;
    QCache<TileKey, QPixmap> memory_;
    QList<TileKey> wanted_;
    QList<TileKey> waiting_;
    QSet<TileKey> loading_;
    QHash<TileKey, Failure> failures_;
    std::chrono::milliseconds firstRetry_{std::chrono::seconds(30)};
    std::chrono::milliseconds longestRetry_{std::chrono::minutes(10)};
};

} // namespace tw::ui::map
