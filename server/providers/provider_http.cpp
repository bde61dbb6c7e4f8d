/*
 * Prepares HTTP calls to a provider: one helper splits a URL into a client for the server and a
 * path for the request, the other encodes name/value pairs as a form body.
 */
#include "providers/provider_http.h"

#include <QUrl>

namespace tws {

std::unique_ptr<httplib::Client> providerClient(const QString &url, std::string &path) {
    const QUrl parsed(url);
    // The port is written out even when url names none: 443 for https, 80 otherwise.
    const int defaultPort = parsed.scheme() == QStringLiteral("https") ? 443 : 80;
    const QString base = QStringLiteral("%1://%2:%3").arg(parsed.scheme(), parsed.host()).arg(parsed.port(defaultPort));
    path = parsed.path(QUrl::FullyEncoded).toStdString();
    if (path.empty())
        path = "/";
    if (parsed.hasQuery())
        path += "?" + parsed.query(QUrl::FullyEncoded).toStdString();
    auto client = std::make_unique<httplib::Client>(base.toStdString());
    // These limits are in seconds; they keep a silent server from holding the calling thread
    // forever.
    client->set_connection_timeout(8);
    client->set_read_timeout(20);
    client->set_write_timeout(10);
    return client;
}

std::string formBody(std::initializer_list<std::pair<std::string, std::string>> fields) {
    std::string body;
    for (const auto &[name, value] : fields) {
        if (!body.empty())
            body += '&';
        body += httplib::detail::encode_query_param(name) + '=' + httplib::detail::encode_query_param(value);
    }
    return body;
}

} // namespace tws
