/*
 * Fetches the athlete's Polar exercises through the account server and replaces the list in the
 * app state. fetchPolarExercises checks the account, makes the call and passes the array to
 * readExercises, which converts entries one by one through activityOf. Two kinds of bad data are
 * kept apart: an entry without a usable start or duration is skipped, while a member of the wrong
 * JSON kind throws WrongType and drops the whole sync. The state is touched only after the full
 * list has been read.
 */
#include "online/polar_sync.h"

#include "core/app_state.h"
#include "online/account_server.h"

#include <QRegularExpression>

#include <cmath>

namespace tw {

namespace {

const QString exercisesPath = QStringLiteral("/api/polar/exercises");
const QString polarSource = QStringLiteral("Polar-Konto");
constexpr std::chrono::milliseconds exercisesReplyTimeout{20000};

// Thrown by a member of the wrong kind: the whole sync fails and changes nothing.
struct WrongType {};

// Missing and null both read as empty text; only a present value of another kind throws.
QString textMember(const Json &object, const char *key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return {};
    if (!found->is_string())
        throw WrongType{};
    return toQt(found->get<std::string>());
}

double numberMember(const Json &object, const char *key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return 0.0;
    if (!found->is_number())
        throw WrongType{};
    return found->get<double>();
}

// Matches parts of the name in any case: "ROAD_CYCLING" and "Mountain biking" both give "rad".
// Whatever matches nothing counts as running.
QString sportKey(const QString &polarSport) {
    const QString upper = polarSport.toUpper();
    if (upper.contains(QStringLiteral("CYCL")) || upper.contains(QStringLiteral("BIK")))
        return QStringLiteral("rad");
    if (upper.contains(QStringLiteral("SWIM")))
        return QStringLiteral("schwimmen");
    return QStringLiteral("laufen");
}

std::optional<ImportedActivity> activityOf(const Json &exercise) {
    // Empty text, as from a missing "startDate", parses to an invalid time, so the entry is
    // skipped.
    const QDateTime start = QDateTime::fromString(textMember(exercise, "startDate"), Qt::ISODateWithMs);
    if (!start.isValid())
        return std::nullopt;
    const int minutes = isoMinutes(textMember(exercise, "durationIso"));
    // Durations that round to 0 are dropped: "PT29S" is skipped, "PT30S" counts as 1 minute.
    if (minutes < 1)
        return std::nullopt;
    ImportedActivity activity;
    activity.source = polarSource;
    activity.sport = sportKey(textMember(exercise, "sport"));
    activity.startedAt = start.toLocalTime();
    activity.minutes = minutes;
    // The fraction is cut off, so 142.7 becomes 142; a missing heart rate becomes 0.
    activity.avgHr = static_cast<int>(numberMember(exercise, "avgHr"));
    activity.km = numberMember(exercise, "distanceM") / 1000.0;
    return activity;
}

// Fills list from the reply; false when a member has the wrong kind.
bool readExercises(const Json &exercises, QList<ImportedActivity> &list) {
    try {
        int seen = 0;
        for (const Json &exercise : exercises) {
            // Counts entries looked at, not activities kept, so skipped ones use up the limit too.
            // The loop stops on reaching entry 101.
            if (seen++ == maxPolarExercises)
                break;
            if (!exercise.is_object())
                continue;
            if (auto activity = activityOf(exercise))
                list.append(std::move(*activity));
        }
        return true;
    } catch (const WrongType &) {
        // The list may already hold entries read before the throw, so the caller must discard it
        // on false.
        return false;
    }
}

} // namespace

// Each part is searched for on its own, so any of them may be missing; text with none of them
// gives 0.
int isoMinutes(const QString &text) {
    static const QRegularExpression hoursPattern(QStringLiteral("(\\d+)H"));
    static const QRegularExpression minutesPattern(QStringLiteral("(\\d+)M"));
    static const QRegularExpression secondsPattern(QStringLiteral("([\\d.]+)S"));
    const auto hours = hoursPattern.match(text);
    const auto minutes = minutesPattern.match(text);
    const auto seconds = secondsPattern.match(text);
    bool ok = false;
    // The pattern also lets through text such as "1.2.3"; the failed conversion then counts as 0
    // seconds.
    const double secondsValue = seconds.hasMatch() ? seconds.captured(1).toDouble(&ok) : 0.0;
    // "PT1H5M30S" gives 1 × 60 + 5 + 30 / 60 = 65.5, which lround takes to 66.
    const double total = (hours.hasMatch() ? hours.captured(1).toDouble() : 0.0) * 60 +
                         (minutes.hasMatch() ? minutes.captured(1).toDouble() : 0.0) + (ok ? secondsValue : 0.0) / 60;
    return static_cast<int>(std::lround(total));
}

QCoro::Task<> fetchPolarExercises(AppState &state) {
    const auto token = state.authToken.get();
    if (state.serverUrl.get().isEmpty() || !token || !state.polarConnected.get())
        co_return;
    ServerCall call;
    call.path = exercisesPath;
    call.token = *token;
    call.replyTimeout = exercisesReplyTimeout;
    const ServerOutcome outcome = co_await callServer(state.serverUrl.get(), std::move(call));
    if (!outcome.reply || outcome.reply->status != 200)
        co_return;
    const auto exercises = outcome.reply->body.find("exercises");
    if (exercises == outcome.reply->body.end() || !exercises->is_array())
        co_return;
    QList<ImportedActivity> list;
    if (!readExercises(*exercises, list))
        co_return;
    // Set before the hook runs, so whatever the hook reads from the state is already the new list.
    // An empty array from the server is a success and clears the earlier activities.
    state.polarActivities.set(makeShared<QList<ImportedActivity>>(std::move(list)));
    if (state.hooks.publishActivities)
        state.hooks.publishActivities();
}

} // namespace tw
