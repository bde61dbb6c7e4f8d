#include "net/http_download.h"

#include <QCoroNetworkReply>
#include <QCoroTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

#include <memory>

namespace tw {

QCoro::Task<std::optional<int>> httpDownload(QUrl url, QString file, DownloadOptions options) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        co_return std::nullopt;
    const auto client = std::make_unique<QNetworkAccessManager>();
    client->setProxy(QNetworkProxy::NoProxy);
    QNetworkReply *reply = client->get(QNetworkRequest(url));
    reply->setReadBufferSize(256 * 1024);
    bool sent = false;
    bool failed = false;
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [&sent] { sent = true; });
    QObject::connect(reply, &QNetworkReply::encrypted, reply, [&sent] { sent = true; });
    QTimer::singleShot(options.connectTimeout, reply, [reply, &sent, &failed] {
        if (!sent) {
            failed = true;
            reply->abort();
        }
    });
    const qint64 limit = options.maxBytes;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, &out, &failed, limit] {
        const QByteArray chunk = reply->readAll();
        if (out.size() + chunk.size() > limit || out.write(chunk) != chunk.size()) {
            failed = true;
            reply->abort();
        }
    });
    co_await reply;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QByteArray rest = reply->readAll();
    if (!failed && out.size() + rest.size() <= limit)
        out.write(rest);
    out.close();
    std::optional<int> result;
    const bool httpAnswer = reply->error() == QNetworkReply::NoError || status.isValid();
    if (!failed && httpAnswer && status.isValid())
        result = status.toInt();
    if (!result || *result != 200)
        QFile::remove(file);
    // Leave the reply's finished signal before the client goes.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    co_return result;
}

} // namespace tw
