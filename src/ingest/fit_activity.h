#pragma once

#include "core/records/imported_activity.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tw {

// Files above this size are not read.
inline constexpr qint64 maxFitFileBytes = 31'457'280; // 30 MiB

// One FIT activity file to an activity, or nothing (no session, under a minute,
// corrupt, unreadable, too large). Blocking: call it in a worker. `now` stands in
// for a missing start time.
std::optional<ImportedActivity> readFitActivity(const QString &path, const QDateTime &now);

// The same from bytes already in memory; fileName becomes the source.
std::optional<ImportedActivity> fitActivityFromBytes(QByteArrayView bytes, const QString &fileName,
                                                     const QDateTime &now);

} // namespace tw
