#pragma once

#include "ingest/activity_read.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

namespace tw {

inline constexpr qint64 maxTcxFileBytes = 20'971'520; // 20 MiB

// One TCX file to an activity, or why not. Blocking: call it in a worker.
ActivityRead readTcxActivity(const QString &path, const QDateTime &now);
ActivityRead tcxActivityFromBytes(QByteArrayView text, const QString &fileName, const QDateTime &now);

} // namespace tw
