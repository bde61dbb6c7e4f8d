#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace tw {

struct HttpResponse {
    int status = 0;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers; // as the server sent them

    // The first header of that name (case ignored); empty when there is none.
    QByteArray header(const QByteArray &name) const;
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
    // false: a redirect is the response. Where followed, a request with an Authorization
    // header is never redirected to another origin.
    bool followRedirects = true;
    // When set, the body goes here as it arrives instead of into the response; false
    // stops the transfer as a failure (a file that cannot be written).
    std::function<bool(const QByteArray &chunk)> sink;
};

// Why a request got no response: the server could not be reached (refused, unknown
// host, no connection within the connect time-out), or anything after that.
enum class HttpFailure { unreachable, other };

struct HttpOutcome {
    std::optional<HttpResponse> response;
    HttpFailure failure = HttpFailure::other; // when there is no response
};

// Any method; body and content type only when the method carries one.
QCoro::Task<HttpOutcome> httpSend(QByteArray method, QUrl url, QByteArray body, QByteArray contentType,
                                  HttpOptions options = {});

// Each request uses a fresh client that is gone when the task ends. Absent on a network
// error, a time-out or a body over the limit; an HTTP error status is a response
// like any other, for the caller to judge. Never throws.
QCoro::Task<std::optional<HttpResponse>> httpGet(QUrl url, HttpOptions options = {});
// The body goes out as given, with `contentType` as its Content-Type.
QCoro::Task<std::optional<HttpResponse>> httpPost(QUrl url, QByteArray body, QByteArray contentType,
                                                  HttpOptions options = {});

} // namespace tw
