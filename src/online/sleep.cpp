/*
 * Finds the newest sleep file in a folder, reads it with a size bound and publishes the result in
 * AppState. The file work runs on a worker, and a failure at any step comes back as an absent
 * value, so the state is written only after a record has passed every check.
 */
#include "online/sleep.h"

#include "core/app_state.h"
#include "core/json.h"
#include "ingest/folder_listing.h"
#include "platform/paths.h"

#include <QCoroFuture>
#include <QFile>
#include <QtConcurrent>

#include <cmath>
#include <limits>

namespace tw {

namespace {

constexpr int minMinutes = 60;
constexpr int maxMinutes = 960;

// A missing score does not spoil the record; the sleep time still counts. Each lookup passes
// nullptr on when a level is missing.
std::optional<int> sleepScore(const Json &day) {
    const Json *scores = member(day, "sleepScores");
    const Json *overall = scores ? member(*scores, "overall") : nullptr;
    const std::optional<double> value = numberValue(overall ? member(*overall, "value") : nullptr);
    if (!value)
        return std::nullopt;
    // Halves go away from zero: 78.5 becomes 79.
    const double rounded = std::round(*value);
    // A score no int can hold is no score.
    if (!(std::abs(rounded) <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(rounded);
}

// The listing entry the record is read from, or absent.
std::optional<FileEntry> newestJsonFile(const QString &folder) {
    const auto files = listFiles(folder);
    if (!files)
        return std::nullopt;
    std::optional<FileEntry> newest;
    for (const FileEntry &file : *files) {
        // A time not after 1970 tells nothing about which night is newer.
        if (hasExtension(file.path, QLatin1StringView(".json")) && file.modifiedMs > 0 &&
            (!newest || file.modifiedMs > newest->modifiedMs))
            newest = file;
    }
    return newest;
}

} // namespace

std::optional<SleepInfo> parseSleepRecord(const QByteArray &json) {
    const Json root = parseJson(std::string_view(json.constData(), static_cast<size_t>(json.size())));
    if (!root.is_object())
        return std::nullopt;
    const Json *dto = member(root, "dailySleepDTO");
    // Refers into root, so root has to stay alive until the score is read.
    const Json &day = dto ? *dto : root;
    const std::optional<double> seconds = numberValue(member(day, "sleepTimeSeconds"));
    if (!seconds)
        return std::nullopt;
    // Rounded before the range test: 3570 s is 59.5 minutes, becomes 60 and passes, while 3569 s
    // becomes 59 and is refused.
    const double minutes = std::round(*seconds / 60.0);
    if (!(minutes >= minMinutes && minutes <= maxMinutes))
        return std::nullopt;
    return SleepInfo{static_cast<int>(minutes), sleepScore(day)};
}

std::optional<SleepInfo> readLatestSleep(const QString &folder) {
    const std::optional<FileEntry> newest = newestJsonFile(folder);
    // The listed size spares opening a file that is already too large.
    if (!newest || newest->size > sleepFileLimit)
        return std::nullopt;
    QFile file(newest->path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The file may have grown since it was listed; one byte past the limit tells.
    const QByteArray bytes = file.read(sleepFileLimit + 1);
    if (bytes.size() > sleepFileLimit || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return parseSleepRecord(bytes);
}

QCoro::Task<> loadLatestSleep(AppState &state) {
    if (!state.syncConsent.get())
        co_return;
    // The path is built before the worker starts, so the worker never touches AppState. The state
    // is held by reference across the wait and must outlive this task.
    const QString folder = platform::joinPath(state.garminDbPath.get(), QStringLiteral("Sleep"));
    const std::optional<SleepInfo> sleep = co_await QtConcurrent::run(readLatestSleep, folder);
    if (sleep)
        state.sleepInfo.set(std::make_shared<const SleepInfo>(*sleep));
}

} // namespace tw
