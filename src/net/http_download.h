#pragma once

#include <QString>
#include <QUrl>

#include <qcorotask.h>

#include <chrono>
#include <optional>

namespace tw {

struct DownloadOptions {
    std::chrono::milliseconds connectTimeout{10000};
    qint64 maxBytes = 1024LL * 1024 * 1024;
};

// GETs url into file as the body arrives (an older file of that name is replaced), so
// nothing large is held in memory. The status, or absent on a network error, a body
// over the limit or a file that cannot be written. A non-200 body is not kept.
QCoro::Task<std::optional<int>> httpDownload(QUrl url, QString file, DownloadOptions options = {});

} // namespace tw
