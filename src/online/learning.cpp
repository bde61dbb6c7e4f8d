/*
 * Keeps the learned score factors in the app state current, from the store and from the server.
 * initLearning installs the stored answer first, which also sets the version that the server's
 * answer must beat. A newer answer goes through the same applyLearning and its text is then stored
 * for the next start.
 */
#include "online/learning.h"

#include "core/app_state.h"
#include "core/store.h"
#include "net/http_client.h"
#include "online/service_request.h"

#include <QUrl>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string_view>

namespace tw {

using namespace Qt::StringLiterals;

namespace {

const QString storeKey = u"learning"_s;

// Absent when the member is there but cannot be read as a whole number.
std::optional<int> versionOf(const Json &answer) {
    const Json *version = member(answer, "version");
    // A missing version counts as 0, which applyLearning refuses like any version not above 0.
    if (!version)
        return 0;
    const std::optional<double> value = numberValue(version);
    // Decoded text never holds infinity or NaN, but a value built in code may; neither names a version.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    // Clamping has to come before the cast, since converting a double outside the int range is
    // undefined. 2.9 gives 2, and 1e12 gives 2147483647.
    return static_cast<int>(std::clamp(std::trunc(*value), double(INT_MIN), double(INT_MAX)));
}

std::optional<QList<double>> factorPair(const Json &entry) {
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number() || !entry[1].is_number())
        return std::nullopt;
    const double a = entry[0].get<double>();
    const double b = entry[1].get<double>();
    // Written as a negated "in range" test so that NaN, for which every comparison is false, is
    // refused too.
    if (!(a > 0 && a < 20 && b >= 0 && b < 20))
        return std::nullopt;
    return QList<double>{a, b};
}

// Always returns a map: a missing or malformed "scoreFactors" gives an empty one, and a bad pair
// costs only its own goal.
QMap<QString, QList<double>> scoreFactors(const Json &answer) {
    QMap<QString, QList<double>> factors;
    const Json *entries = member(answer, "scoreFactors");
    if (!entries || !entries->is_object())
        return factors;
    for (const auto &[goal, entry] : entries->items()) {
        if (const auto pair = factorPair(entry))
            factors.insert(toQt(goal), *pair);
    }
    return factors;
}

void applyStoredAnswer(AppState &state) {
    const std::optional<QString> stored = state.store().getString(storeKey);
    if (!stored)
        return;
    // The store holds the answer as text, so it is parsed again here; damaged text is no object
    // and is ignored.
    const Json answer = parseJson(toStd(*stored));
    if (answer.is_object())
        applyLearning(state, answer);
}

std::optional<QUrl> learningUrl(const QString &serverUrl) {
    if (serverUrl.isEmpty())
        return std::nullopt;
    return QUrl(serverUrl + u"/api/learning"_s);
}

HttpOptions learningOptions() {
    HttpOptions options;
    options.connectTimeout = std::chrono::seconds(8);
    options.replyTimeout = std::chrono::seconds(12);
    return options;
}

void takeServerAnswer(AppState &state, const HttpResponse &response) {
    if (response.status != 200)
        return;
    const std::string body = response.body.toStdString();
    const Json answer = parseJson(body);
    if (!answer.is_object())
        return;
    const std::optional<int> version = versionOf(answer);
    // An equal version is skipped as well, so an unchanged answer causes neither an update nor a
    // write to the store.
    if (!version || *version <= state.learningVersion.get())
        return;
    applyLearning(state, answer);
    // Json(body) wraps the text as one JSON string, the form applyStoredAnswer reads back with
    // getString.
    state.store().set(storeKey, Json(body));
}

} // namespace

void applyLearning(AppState &state, const Json &answer) {
    const std::optional<int> version = versionOf(answer);
    if (!version || *version <= 0)
        return;
    state.learningVersion.set(*version);
    // Replaces the whole map instead of merging, so goals absent from the new answer lose their
    // earlier factors.
    state.learnedScoreFactors.set(makeShared<QMap<QString, QList<double>>>(scoreFactors(answer)));
}

// The state is held by reference across the request, so it must outlive this task.
QCoro::Task<> initLearning(AppState &state) {
    applyStoredAnswer(state);
    const std::optional<QUrl> url = learningUrl(state.serverUrl.get());
    if (!url)
        co_return;
    const std::optional<HttpResponse> response = co_await httpGet(*url, learningOptions());
    if (response)
        takeServerAnswer(state, *response);
}

} // namespace tw
