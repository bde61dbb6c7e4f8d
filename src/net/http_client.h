#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <qcorotask.h>

#include <chrono>
#include <optional>
#include <utility>

namespace tw {

struct HttpResponse {
    int status = 0;
    QByteArray body;
};

struct HttpOptions {
    // Until the request has gone out (name lookup, connection, TLS, sending).
    std::chrono::milliseconds connectTimeout{8000};
    // From the request going out until the response head arrives; absent = no limit.
    std::optional<std::chrono::milliseconds> replyTimeout;
    // A longer body is a failure; the transfer stops as soon as it grows past this.
    qint64 maxBodyBytes = 4 * 1024 * 1024;
    // Sent after the user agent, so a "User-Agent" here replaces it.
    QList<std::pair<QByteArray, QByteArray>> headers;
};

// Each request uses a fresh client that is gone when the task ends. Absent on a network
// error, a time-out or a body over the limit; an HTTP error status is a response
// like any other, for the caller to judge. Never throws.
QCoro::Task<std::optional<HttpResponse>> httpGet(QUrl url, HttpOptions options = {});
// The body goes out as given, with `contentType` as its Content-Type.
QCoro::Task<std::optional<HttpResponse>> httpPost(QUrl url, QByteArray body, QByteArray contentType,
                                                  HttpOptions options = {});

} // namespace tw
