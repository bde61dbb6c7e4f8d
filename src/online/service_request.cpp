/*
 * Builds request addresses for web services and reads their JSON replies. serviceUrl joins its
 * parts without escaping them, so free text has to go through uriComponent first and numbers
 * through coordinateText.
 */
#include "online/service_request.h"

#include "net/http_client.h"

#include <charconv>
#include <cmath>

namespace tw {

QUrl serviceUrl(const QString &base, const QString &path, const QueryItems &query) {
    QString address = base;
    // "base//" with path "/v1" becomes "base/v1"; the path brings its own slash.
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    address += path;
    QChar separator = QLatin1Char('?');
    for (const auto &[key, value] : query) {
        address += separator + key + QLatin1Char('=') + value;
        separator = QLatin1Char('&');
    }
    // Strict mode yields an invalid QUrl for a malformed address instead of repairing it.
    return QUrl(address, QUrl::StrictMode);
}

QString uriComponent(const QString &text) {
    // Besides letters, digits and -._~ encodeURIComponent keeps these marks.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!'()*"));
}

QString coordinateText(double value) {
    // Fixed notation can need over 300 characters for very large or tiny doubles; 400 holds them
    // all.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, written.ptr - buffer);
    if (std::isfinite(value) && !text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

std::optional<double> parseDecimal(const QString &text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QCoro::Task<Json> fetchJson(QUrl url) {
    const std::optional<HttpResponse> response = co_await httpGet(std::move(url));
    if (!response)
        co_return Json(Json::value_t::discarded);
    co_return parseJson(std::string_view(response->body.constData(), response->body.size()));
}

} // namespace tw
