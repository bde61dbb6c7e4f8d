#include "net/http_download.h"

#include "net/http_client.h"

#include <QFile>

namespace tw {

QCoro::Task<std::optional<int>> httpDownload(QUrl url, QString file, DownloadOptions options) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        co_return std::nullopt;
    HttpOptions http;
    http.connectTimeout = options.connectTimeout;
    http.maxBodyBytes = options.maxBytes;
    // The toolkit's own user agent: an installer host needs nothing of ours.
    http.headers.append({QByteArray("User-Agent"), QByteArray("Mozilla/5.0")});
    http.sink = [&out](const QByteArray &chunk) { return out.write(chunk) == chunk.size(); };
    const HttpOutcome outcome = co_await httpSend("GET", std::move(url), {}, {}, http);
    out.close();
    std::optional<int> status;
    if (outcome.response)
        status = outcome.response->status;
    if (status != 200)
        QFile::remove(file);
    co_return status;
}

} // namespace tw
