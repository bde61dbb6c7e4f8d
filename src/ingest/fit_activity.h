#pragma once

#include "ingest/activity_read.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

namespace tw {

// Files above this size are not read.
inline constexpr qint64 maxFitFileBytes = 31'457'280; // 30 MiB

// One FIT activity file to an activity, or why not (no session, under a minute,
// corrupt, unreadable, too large). Blocking: call it in a worker. `now` stands in
// for a missing start time.
ActivityRead readFitActivity(const QString &path, const QDateTime &now);

// The same from bytes already in memory; fileName becomes the source.
ActivityRead fitActivityFromBytes(QByteArrayView bytes, const QString &fileName,
                                  const QDateTime &now);

} // namespace tw
