#pragma once

#include <QByteArray>
#include <QString>

namespace tw::platform {

// Writes bytes to path (replacing it), flushed through to the disk.
bool writeDurably(const QString &path, const QByteArray &bytes);

// Renames from over to in one atomic step, replacing to; never leaves neither.
bool replaceAtomically(const QString &from, const QString &to);

} // namespace tw::platform
