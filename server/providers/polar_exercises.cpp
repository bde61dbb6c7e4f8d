/*
 * Turns AccessLink's exercise list into the app's and fetches it. The request goes out through
 * providerClient, and a readable reply passes to appExercises, which maps the objects in it, sorts
 * them by start instant and cuts the tail. A failure comes back as nullopt and a period without
 * exercises as an empty array, so a caller can tell the two apart.
 */
#include "providers/polar_exercises.h"

#include "providers/provider_http.h"

#include <QDateTime>

#include <algorithm>

namespace tws {

namespace {

// AccessLink gives local wall-clock time plus the offset in minutes; the app reads an
// ISO text with the offset as that instant.
std::string startWithOffset(const Json &exercise) {
    const auto start = exercise.find("start_time");
    if (start == exercise.end() || !start->is_string())
        return {};
    std::string text = start->get<std::string>();
    const auto offset = exercise.find("start_time_utc_offset");
    if (offset == exercise.end() || !offset->is_number_integer())
        return text;
    const int minutes = offset->get<int>();
    const int magnitude = std::abs(minutes);
    char suffix[8];
    // An offset of -330 gives "-05:30". The sign is split off first because dividing a negative
    // number would put a minus in both the hours and the minutes. The % 100 holds the hours to two
    // digits, so the text and its terminator fit in suffix.
    std::snprintf(suffix, sizeof suffix, "%c%02d:%02d", minutes < 0 ? '-' : '+', magnitude / 60 % 100, magnitude % 60);
    return text + suffix;
}

// Empty or unreadable text counts as 0, the start of 1970, so such exercises sort behind the dated
// ones instead of failing the whole list.
qint64 instantOf(const std::string &iso) {
    const QDateTime at = QDateTime::fromString(QString::fromStdString(iso), Qt::ISODateWithMs);
    return at.isValid() ? at.toMSecsSinceEpoch() : 0;
}

Json appExercise(const Json &exercise) {
    Json out = Json::object();
    out["startDate"] = startWithOffset(exercise);
    if (const auto duration = exercise.find("duration"); duration != exercise.end() && duration->is_string())
        out["durationIso"] = *duration;
    const auto detailed = exercise.find("detailed_sport_info");
    const auto sport = exercise.find("sport");
    // An empty detailed name is passed over in favour of the coarser sport field.
    if (detailed != exercise.end() && detailed->is_string() && !detailed->get<std::string>().empty())
        out["sport"] = *detailed;
    else if (sport != exercise.end() && sport->is_string())
        out["sport"] = *sport;
    if (const auto distance = exercise.find("distance"); distance != exercise.end() && distance->is_number())
        out["distanceM"] = *distance;
    if (const auto hr = exercise.find("heart_rate"); hr != exercise.end() && hr->is_object())
        if (const auto average = hr->find("average"); average != hr->end() && average->is_number())
            out["avgHr"] = *average;
    return out;
}

} // namespace

Json appExercises(const Json &accessLinkList) {
    std::vector<std::pair<qint64, Json>> dated;
    if (accessLinkList.is_array())
        for (const Json &exercise : accessLinkList)
            if (exercise.is_object()) {
                Json mapped = appExercise(exercise);
                // startDate is set even when the start is missing (then ""), so reading it as a
                // string does not throw. mapped is emptied inside emplace_back, after instantOf
                // has read it.
                dated.emplace_back(instantOf(mapped["startDate"].get<std::string>()), std::move(mapped));
            }
    // Sorting comes before the cut below, so the oldest entries drop out; equal instants keep
    // AccessLink's order.
    std::stable_sort(dated.begin(), dated.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    Json list = Json::array();
    for (auto &[instant, exercise] : dated) {
        if (list.size() == maxExercises)
            break;
        list.push_back(std::move(exercise));
    }
    return list;
}

std::optional<Json> fetchPolarExercises(const ProviderConfig &config, const std::string &accessToken) {
    std::string path;
    auto client = providerClient(config.apiUrl + QStringLiteral("/v3/exercises"), path);
    const auto reply =
        client->Get(path.c_str(), {{"Authorization", "Bearer " + accessToken}, {"Accept", "application/json"}});
    if (!reply)
        return std::nullopt;
    if (reply->status == 204) // nothing in AccessLink's window
        return Json::array();
    if (reply->status != 200)
        return std::nullopt;
    // With exceptions switched off, bad JSON gives a discarded value to test for.
    Json list = Json::parse(reply->body, nullptr, false);
    if (list.is_discarded() || !list.is_array())
        return std::nullopt;
    return appExercises(list);
}

} // namespace tws
