#pragma once

#include "ui/map/tile_freshness.h"

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QString>

#include <optional>

namespace tw::ui::map {

// Where one tile is kept: the folder of its tile server, then z/x/y.
struct TilePlace {
    QString server;
    int z = 0;
    int x = 0;
    int y = 0;
};

// A short name for a tile address template, so two servers' tiles never mix.
QString serverFolderOf(const QString &urlTemplate);

struct CachedTile {
    QImage image;
    TileFreshness freshness;
};

// Tiles on disk as <dir>/<server>/<z>/<x>/<y>.png with their freshness beside them in
// <y>.meta, held under a byte limit by removing the tiles used longest ago. A tile's last
// use is its PNG's modification time, which a read renews (to the hour), so the order
// outlives the run. The count covers the whole folder, so the process has one instance per
// folder (`at`). Thread-safe; all but `at` and `pathOf` do file work: call them in a worker.
class TileDiskCache {
public:
    // About 100 MB: a few cities' worth of tiles at every zoom.
    static constexpr qint64 defaultLimit = 100'000'000;

    explicit TileDiskCache(QString dir, qint64 limit = defaultLimit);
    TileDiskCache(const TileDiskCache &) = delete;
    TileDiskCache &operator=(const TileDiskCache &) = delete;

    // The process's instance for that folder; it lives until the process ends.
    static TileDiskCache &at(const QString &dir);

    QString pathOf(const TilePlace &place) const;

    // The tile and its freshness (invalid when unknown), or absent when it is not there or not
    // a tile we can show.
    std::optional<CachedTile> read(const TilePlace &place) const;
    // Decodes bytes from the tile server and keeps them when they are a tile; the decoded
    // image, or absent for anything else (then nothing is written).
    std::optional<QImage> store(const TilePlace &place, const QByteArray &png, const TileFreshness &freshness);
    // A tile the server says is unchanged: only its freshness is written anew.
    void renew(const TilePlace &place, const TileFreshness &freshness);
    // Counts what the folder holds and removes the tiles used longest ago while it is over the limit.
    void keepLimit();
    // Removes the folder and everything in it.
    void clear();
    // Bytes of tiles and their freshness in the folder.
    qint64 bytes();

private:
    void trim();
    bool replace(const QString &path, const QByteArray &bytes);

    const QString dir_;
    const qint64 limit_;
    QMutex mutex_; // guards bytes_ and every change to the folder
    std::optional<qint64> bytes_;
};

} // namespace tw::ui::map
