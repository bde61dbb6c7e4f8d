#pragma once

#include "core/records/imported_activity.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tw {

inline constexpr qint64 maxTcxFileBytes = 20'971'520; // 20 MiB

// One TCX file to an activity, or nothing. Blocking: call it in a worker.
std::optional<ImportedActivity> readTcxActivity(const QString &path, const QDateTime &now);
std::optional<ImportedActivity> tcxActivityFromBytes(QByteArrayView text, const QString &fileName,
                                                     const QDateTime &now);

} // namespace tw
