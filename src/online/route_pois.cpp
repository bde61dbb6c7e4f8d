#include "online/route_pois.h"

#include "core/json.h"
#include "net/http_client.h"
#include "routes/overpass_elements.h"
#include "routes/overpass_query.h"
#include "routes/poi_thinning.h"
#include "routes/route_samples.h"

#include <QCoroTimer>
#include <QDateTime>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace tw {

namespace {

constexpr char formContentType[] = "application/x-www-form-urlencoded";
constexpr int parallelQueries = 2;
constexpr int maxWaitsPerEndpoint = 2;

HttpOptions overpassOptions() {
    HttpOptions options;
    options.connectTimeout = std::chrono::seconds(10);
    options.replyTimeout = std::chrono::seconds(30);
    // A character never takes more than four UTF-8 bytes, so this only stops bodies that are
    // too long anyway, before they fill memory.
    options.maxBodyBytes = 4 * maxReplyCharacters;
    return options;
}

// The query as a form field: unreserved characters kept, a space as "+", everything else
// percent-encoded UTF-8. Every "%" toPercentEncoding writes starts an escape of its own, so a
// "%20" in its output is always an encoded space.
QByteArray formBody(const QString &query) {
    return "data=" + QUrl::toPercentEncoding(query).replace("%20", "+");
}

// The "elements" of a good answer, empty when it names none; absent when the answer is no good.
std::optional<Json> elementsOf(const std::optional<HttpResponse> &response) {
    if (!response || response->status != 200)
        return std::nullopt;
    return overpassReplyElements(response->body);
}

// Busy public servers ask for patience rather than failing outright.
bool askedToWait(const HttpResponse &response) { return response.status == 429 || response.status == 504; }

// Retry-After in seconds or as a date; without one, the current back-off. Never more than a minute.
std::chrono::milliseconds waitBeforeRetry(const HttpResponse &response, std::chrono::milliseconds backoff) {
    constexpr std::chrono::milliseconds longest = std::chrono::minutes(1);
    const QByteArray value = response.header("Retry-After").trimmed();
    bool isNumber = false;
    const qint64 seconds = value.toLongLong(&isNumber);
    std::chrono::milliseconds wait = backoff;
    if (isNumber && seconds >= 0) {
        wait = std::chrono::seconds(std::min<qint64>(seconds, 60));
    } else if (const QDateTime at = QDateTime::fromString(QString::fromLatin1(value), Qt::RFC2822Date); at.isValid()) {
        wait = std::chrono::milliseconds(std::max<qint64>(0, QDateTime::currentDateTimeUtc().msecsTo(at)));
    }
    return std::min(wait, longest);
}

// One query, endpoint after endpoint until one gives a good answer; absent when none does. An
// endpoint that asks to wait is asked again after the wait, at most twice.
QCoro::Task<std::optional<Json>> queryElements(QByteArray body, QStringList interpreters,
                                               std::chrono::milliseconds backoff) {
    for (const QString &interpreter : interpreters) {
        std::chrono::milliseconds nextBackoff = backoff;
        for (int waits = 0;; ++waits) {
            const std::optional<HttpResponse> response =
                co_await httpPost(QUrl(interpreter), body, formContentType, overpassOptions());
            if (std::optional<Json> elements = elementsOf(response))
                co_return elements;
            if (!response || !askedToWait(*response) || waits == maxWaitsPerEndpoint)
                break;
            co_await QCoro::sleepFor(waitBeforeRetry(*response, nextBackoff));
            nextBackoff *= 2;
        }
    }
    co_return std::nullopt;
}

struct ChunkQueries {
    std::vector<QByteArray> bodies;
    std::vector<std::optional<Json>> answers;
    std::size_t next = 0;
};

// Takes the next unasked chunk until none is left; a few of these share the chunks.
QCoro::Task<> askInTurn(std::shared_ptr<ChunkQueries> queries, QStringList interpreters,
                        std::chrono::milliseconds backoff) {
    while (queries->next < queries->bodies.size()) {
        const std::size_t chunk = queries->next++;
        queries->answers[chunk] = co_await queryElements(queries->bodies[chunk], interpreters, backoff);
    }
}

} // namespace

QCoro::Task<RoutePoiSearch> fetchRoutePois(ImportedRoute route, Endpoints endpoints, std::chrono::milliseconds backoff) {
    const QList<RouteSample> routeSamples = samples(route);
    if (routeSamples.size() < 2)
        co_return RoutePoiSearch();
    const QStringList interpreters{endpoints.overpassMain, endpoints.overpassFallback};
    auto queries = std::make_shared<ChunkQueries>();
    for (const QList<RouteSample> &chunk : sampleChunks(routeSamples))
        queries->bodies.push_back(formBody(overpassQuery(chunk)));
    queries->answers.resize(queries->bodies.size());
    // The public servers limit how many queries one client may run at once.
    std::vector<QCoro::Task<>> askers;
    for (int i = 0; i < parallelQueries; ++i)
        askers.push_back(askInTurn(queries, interpreters, backoff));
    for (QCoro::Task<> &asker : askers)
        co_await asker;
    RoutePoiSearch search;
    search.answered = false;
    for (const std::optional<Json> &elements : queries->answers) {
        if (elements) {
            search.pois += poisFromElements(*elements, routeSamples);
            search.answered = true;
        } else {
            search.complete = false;
        }
    }
    search.pois = sortedAndThinned(std::move(search.pois));
    co_return search;
}

} // namespace tw
