#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <chrono>
#include <utility>

namespace tw {
struct HttpResponse;
}

namespace tw::ui::map {

// The public tile servers ask clients to keep a tile at least this long, whatever it says.
inline constexpr std::chrono::seconds shortestFreshness = std::chrono::days(7);

// How long a tile may be shown without asking its server, and what to ask it with then.
struct TileFreshness {
    QDateTime expires; // invalid: ask before trusting it
    QByteArray etag;
    QByteArray lastModified;

    bool expiredAt(const QDateTime &now) const { return !expires.isValid() || expires <= now; }
};

// From a 200 answer: Cache-Control max-age, else Expires; no-cache and no-store count as
// "ask again now". Never shorter than shortestFreshness.
TileFreshness freshnessOf(const HttpResponse &response, const QDateTime &now);

// After a 304: a new lifetime, and the validators the answer brings, else the old ones.
TileFreshness renewed(const TileFreshness &old, const HttpResponse &notModified, const QDateTime &now);

// If-None-Match and If-Modified-Since for what is known.
QList<std::pair<QByteArray, QByteArray>> revalidationHeaders(const TileFreshness &freshness);

} // namespace tw::ui::map
