#include "ui/map/tile_freshness.h"

#include "net/http_client.h"

#include <QTimeZone>

#include <algorithm>
#include <optional>

namespace tw::ui::map {

namespace {

// The one date format servers send (IMF-fixdate): "Sun, 06 Nov 1994 08:49:37 GMT". The obsolete
// ones read as absent, which only makes a tile ask again sooner.
std::optional<QDateTime> httpDate(const QByteArray &text) {
    static const QList<QByteArray> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QList<QByteArray> parts = text.simplified().split(' ');
    if (parts.size() != 6 || parts[5] != "GMT")
        return std::nullopt;
    const QDate date(parts[3].toInt(), static_cast<int>(months.indexOf(parts[2])) + 1, parts[1].toInt());
    const QTime time = QTime::fromString(QString::fromLatin1(parts[4]), QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, QTimeZone::utc());
}

// Seconds the server lets a tile be used without asking; 0 when it wants to be asked.
qint64 grantedSeconds(const HttpResponse &response, const QDateTime &now) {
    std::optional<qint64> maxAge;
    for (const QByteArray &raw : response.header("Cache-Control").split(',')) {
        const QByteArray directive = raw.trimmed().toLower();
        if (directive.startsWith("no-cache") || directive == "no-store")
            return 0;
        if (directive.startsWith("max-age=")) {
            bool ok = false;
            const qint64 seconds = directive.mid(8).replace('"', "").toLongLong(&ok);
            if (ok)
                maxAge = seconds;
        }
    }
    if (maxAge)
        return *maxAge;
    const auto expires = httpDate(response.header("Expires"));
    if (!expires)
        return 0;
    // Measured from the server's own clock where it says it, so a wrong local clock does not count.
    const auto sent = httpDate(response.header("Date"));
    return (sent ? *sent : now).secsTo(*expires);
}

QDateTime expiryOf(const HttpResponse &response, const QDateTime &now) {
    return now.addSecs(std::max(grantedSeconds(response, now), static_cast<qint64>(shortestFreshness.count())));
}

} // namespace

TileFreshness freshnessOf(const HttpResponse &response, const QDateTime &now) {
    return {expiryOf(response, now), response.header("ETag"), response.header("Last-Modified")};
}

TileFreshness renewed(const TileFreshness &old, const HttpResponse &notModified, const QDateTime &now) {
    TileFreshness next = freshnessOf(notModified, now);
    if (next.etag.isEmpty())
        next.etag = old.etag;
    if (next.lastModified.isEmpty())
        next.lastModified = old.lastModified;
    return next;
}

QList<std::pair<QByteArray, QByteArray>> revalidationHeaders(const TileFreshness &freshness) {
    QList<std::pair<QByteArray, QByteArray>> headers;
    if (!freshness.etag.isEmpty())
        headers.append({"If-None-Match", freshness.etag});
    if (!freshness.lastModified.isEmpty())
        headers.append({"If-Modified-Since", freshness.lastModified});
    return headers;
}

} // namespace tw::ui::map
