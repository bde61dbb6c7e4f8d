#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

namespace tw::platform {

// Writes bytes to path (replacing it), flushed through to the disk.
bool writeDurably(const QString &path, const QByteArray &bytes);

// Pushes what was written to an open file through to the disk, past the system's caches.
bool syncToDisk(QFileDevice &file);

// Renames from over to in one atomic step, replacing to; never leaves neither.
bool replaceAtomically(const QString &from, const QString &to);

// The temporary file writeAtomically goes through: path + ".tmp".
QString atomicTempPath(const QString &path);

// Replaces path with bytes in one step: written durably beside it, then renamed over it,
// so readers see the old or the new content, never a part. False on any failure.
bool writeAtomically(const QString &path, const QByteArray &bytes);

} // namespace tw::platform
