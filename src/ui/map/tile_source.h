#pragma once

#include <QCache>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>

#include <qcorotask.h>

namespace tw::ui::map {

struct TileKey {
    int z = 0;
    int x = 0;
    int y = 0;
    bool operator==(const TileKey &) const = default;
};

inline size_t qHash(const TileKey &key, size_t seed = 0) { return ::qHashMulti(seed, key.z, key.x, key.y); }

// Map tiles from a URL template with {z}, {x} and {y}: kept in memory and on disk, read
// and decoded off the UI thread, fetched a few at a time. A tile that cannot be had
// stays missing for the session; the map shows its background there.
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

Q_SIGNALS:
    void tileArrived();

private:
    void startNext();
    QCoro::Task<> load(TileKey key);

    QString urlTemplate_;
    QString cacheDir_;
    QCache<TileKey, QPixmap> memory_;
    QList<TileKey> waiting_;
    QSet<TileKey> loading_;
    QSet<TileKey> failed_;
    int stored_ = 0;
};

} // namespace tw::ui::map
