#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace tw::ui::map {

// Tiles on disk as <dir>/<z>/<x>/<y>.png. Every function blocks: call them in a worker.
namespace tile_disk_cache {

// About 100 MB: a few cities' worth of tiles at every zoom.
inline constexpr qint64 maxBytes = 100'000'000;

QString pathOf(const QString &dir, int z, int x, int y);

// The decoded tile, or absent when it is not there or not a readable PNG.
std::optional<QImage> read(const QString &dir, int z, int x, int y);

// Decodes bytes from the tile server and keeps them on disk when they are a PNG; the decoded
// image, or absent for anything else.
std::optional<QImage> decodeAndStore(const QString &dir, int z, int x, int y, const QByteArray &png);

// Deletes the oldest tiles until the folder holds at most maxBytes.
void trim(const QString &dir, qint64 limit = maxBytes);

} // namespace tile_disk_cache

} // namespace tw::ui::map
