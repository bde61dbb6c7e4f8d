#include "online/route_pois.h"

#include "core/json.h"
#include "net/http_client.h"
#include "routes/overpass_elements.h"
#include "routes/overpass_query.h"
#include "routes/poi_thinning.h"
#include "routes/route_samples.h"

#include <QStringList>
#include <QUrl>

#include <optional>
#include <vector>

namespace tw {

namespace {

constexpr char formContentType[] = "application/x-www-form-urlencoded";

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

// One query, endpoint after endpoint until one gives a good answer; none gives an empty array.
QCoro::Task<Json> queryElements(QByteArray body, QStringList interpreters) {
    for (const QString &interpreter : interpreters) {
        const std::optional<HttpResponse> response =
            co_await httpPost(QUrl(interpreter), body, formContentType, overpassOptions());
        if (std::optional<Json> elements = elementsOf(response))
            co_return std::move(*elements);
    }
    co_return Json::array();
}

} // namespace

QCoro::Task<QList<RoutePoi>> fetchRoutePois(ImportedRoute route, Endpoints endpoints) {
    const QList<RouteSample> routeSamples = samples(route);
    if (routeSamples.size() < 2)
        co_return QList<RoutePoi>();
    const QStringList interpreters{endpoints.overpassMain, endpoints.overpassFallback};
    // Tasks start running when made, so every query is under way before the first is awaited.
    std::vector<QCoro::Task<Json>> queries;
    for (const QList<RouteSample> &chunk : sampleChunks(routeSamples))
        queries.push_back(queryElements(formBody(overpassQuery(chunk)), interpreters));
    QList<RoutePoi> pois;
    for (QCoro::Task<Json> &query : queries) {
        const Json elements = co_await query;
        pois += poisFromElements(elements, routeSamples);
    }
    co_return sortedAndThinned(std::move(pois));
}

} // namespace tw
