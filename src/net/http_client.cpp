#include "net/http_client.h"

#include "net/proxy_settings.h"
#include "net/user_agent.h"

#include <QCoroNetworkReply>
#include <QCoroFuture>
#include <QCoroTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <utility>

namespace tw {

namespace {

constexpr qint64 readAhead = 256 * 1024;

// What the reply's handlers learn while the coroutine waits for its end.
struct Transfer {
    QByteArray body;
    qint64 received = 0;
    bool sent = false;
    bool headArrived = false;
    bool stopped = false; // a time-out or an over-long body
};

// Qt reports 4xx and 5xx answers as errors; at this level they are answers.
bool isHttpStatusError(QNetworkReply::NetworkError error) {
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           error == QNetworkReply::ProtocolInvalidOperationError ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

QNetworkRequest makeRequest(const QUrl &url, const HttpOptions &options) {
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", userAgent);
    for (const auto &[name, value] : options.headers)
        request.setRawHeader(name, value);
    if (!options.followRedirects)
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    else if (request.hasRawHeader("Authorization"))
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

// Keeps or hands on one piece of the body; false once the body is over the limit or the
// sink refuses it.
bool take(const QByteArray &chunk, qint64 limit, const std::function<bool(const QByteArray &)> &sink,
          Transfer &transfer) {
    transfer.received += chunk.size();
    if (transfer.received > limit)
        return false;
    if (sink)
        return chunk.isEmpty() || sink(chunk);
    transfer.body += chunk;
    return true;
}

// Wires the limits to the reply. The handlers die with the reply, which dies before the transfer.
void watch(QNetworkReply *reply, const HttpOptions &options, Transfer &transfer) {
    const auto stop = [reply, &transfer] {
        if (reply->isFinished())
            return;
        transfer.stopped = true;
        reply->abort();
    };
    const qint64 limit = options.maxBodyBytes;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit, stop, &transfer] {
        transfer.headArrived = true;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limit)
            stop();
    });
    // Draining the reply as data comes keeps what is held to the limit plus the read-ahead.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, limit, stop, &transfer, sink = options.sink] {
        if (!take(reply->readAll(), limit, sink, transfer))
            stop();
    });
    const auto replyTimeout = options.replyTimeout;
    const auto sent = [reply, replyTimeout, stop, &transfer] {
        if (std::exchange(transfer.sent, true) || !replyTimeout)
            return;
        QTimer::singleShot(*replyTimeout, reply, [stop, &transfer] {
            if (!transfer.headArrived)
                stop();
        });
    };
    QObject::connect(reply, &QNetworkReply::requestSent, reply, sent);
    // Over TLS the finished handshake counts as well: HTTP/2 need not report the request itself.
    QObject::connect(reply, &QNetworkReply::encrypted, reply, sent);
    QTimer::singleShot(options.connectTimeout, reply, [stop, &transfer] {
        if (!transfer.sent)
            stop();
    });
}

bool unreachable(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

struct Upload {
    QByteArray body;
    QByteArray contentType;
};

// Every method shares everything but the call that starts the request.
QCoro::Task<HttpOutcome> exchange(QByteArray method, QUrl url, std::optional<Upload> upload, HttpOptions options) {
    Transfer transfer;
    const auto client = std::make_unique<QNetworkAccessManager>();
    // Looked up in a worker: on Windows the system may take seconds to detect its proxy.
    client->setProxy(co_await QtConcurrent::run(systemProxyFor, url));
    QNetworkRequest request = makeRequest(url, options);
    QNetworkReply *reply = nullptr;
    if (upload) {
        request.setRawHeader("Content-Type", upload->contentType);
        reply = client->sendCustomRequest(request, method, upload->body);
    } else {
        reply = client->sendCustomRequest(request, method);
    }
    // Without a bound Qt's network thread reads ahead of us as fast as the socket gives.
    reply->setReadBufferSize(readAhead);
    watch(reply, options, transfer);
    co_await reply;

    HttpOutcome result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = reply->error();
    if (!transfer.stopped && status.isValid() && (error == QNetworkReply::NoError || isHttpStatusError(error))) {
        if (take(reply->readAll(), options.maxBodyBytes, options.sink, transfer))
            result.response = HttpResponse{status.toInt(), std::move(transfer.body), reply->rawHeaderPairs()};
    } else if (transfer.stopped ? !transfer.sent : unreachable(error)) {
        result.failure = HttpFailure::unreachable;
    }
    // QCoro resumes inside the reply's finished signal, where the reply must not be deleted;
    // one turn of the event loop gets us out of it before the client goes.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    co_return result;
}

} // namespace

QByteArray HttpResponse::header(const QByteArray &name) const {
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QCoro::Task<HttpOutcome> httpSend(QByteArray method, QUrl url, QByteArray body, QByteArray contentType,
                                  HttpOptions options) {
    std::optional<Upload> upload;
    if (!contentType.isEmpty())
        upload = Upload{std::move(body), std::move(contentType)};
    return exchange(std::move(method), std::move(url), std::move(upload), std::move(options));
}

QCoro::Task<std::optional<HttpResponse>> httpGet(QUrl url, HttpOptions options) {
    const HttpOutcome outcome = co_await exchange("GET", std::move(url), std::nullopt, std::move(options));
    co_return outcome.response;
}

QCoro::Task<std::optional<HttpResponse>> httpPost(QUrl url, QByteArray body, QByteArray contentType,
                                                  HttpOptions options) {
    std::optional<Upload> upload(Upload{std::move(body), std::move(contentType)});
    const HttpOutcome outcome = co_await exchange("POST", std::move(url), std::move(upload), std::move(options));
    co_return outcome.response;
}

} // namespace tw
