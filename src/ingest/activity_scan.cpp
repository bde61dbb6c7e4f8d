/*
 * Scans the source folders for activity files and publishes the activities found and the files
 * skipped. The scan lists the folders in a worker, takes known results from the cache, reads the
 * remaining files one after another in workers, and publishes once at the end. Files that may not
 * be read yet, or that changed during the read, are left out of both lists and announced by
 * filesSettling.
 */
#include "ingest/activity_scan.h"

#include "core/app_state.h"
#include "core/clock.h"
#include "ingest/catalogue.h"
#include "ingest/fit_activity.h"
#include "ingest/folder_listing.h"
#include "ingest/publish_if_different.h"
#include "ingest/tcx_activity.h"
#include "platform/paths.h"

#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent>

namespace tw {

namespace {

// All files of all folders in order; absent as soon as one folder cannot be listed.
std::optional<QList<FileEntry>> listSourceFiles(const QString &importDir, bool syncConsent,
                                                const QString &garminDbPath) {
    QList<FileEntry> all;
    for (const QString &dir : fitSourceDirs(importDir, syncConsent, garminDbPath)) {
        auto files = listFiles(dir);
        // A partial list would make the activities of the unlisted folder disappear from the
        // published result.
        if (!files)
            return std::nullopt;
        all += *files;
    }
    return all;
}

SettledRead<ActivityRead> readActivity(const FileEntry &file, const QDateTime &now) {
    // Braces evaluate from left to right, so the file is compared with its listing only after it
    // was read. The other order would miss a write during the read.
    return {readActivityFile(file.path, now), stillAsListed(file)};
}

// Progress shows at most this often, so even a scan of thousands of small files spends nothing on it.
constexpr qint64 progressEveryMs = 100;

} // namespace

bool isActivityFile(const QString &path) {
    return hasExtension(path, QLatin1StringView(".fit")) || hasExtension(path, QLatin1StringView(".tcx"));
}

ActivityRead readActivityFile(const QString &path, const QDateTime &now) {
    if (hasExtension(path, QLatin1StringView(".fit")))
        return readFitActivity(path, now);
    if (hasExtension(path, QLatin1StringView(".tcx")))
        return readTcxActivity(path, now);
    return ImportSkipReason::notActivityFile;
}

QStringList fitSourceDirs(const QString &importDir, bool syncConsent, const QString &garminDbPath) {
    QStringList dirs{importDir};
    if (syncConsent) {
        const QString activities = platform::joinPath(garminDbPath, QStringLiteral("FitFiles/Activities"));
        // The import folder is always in the list, this one only with consent and when it exists.
        if (QDir(activities).exists())
            dirs.append(activities);
    }
    return dirs;
}

ActivityScanner::ActivityScanner(AppState &state, const Clock &clock, const FileSettling &settling,
                                 QObject *parent)
    : QObject(parent), state_(state), clock_(clock), settling_(settling) {}

// force skips the time limit, so the first report of a scan always shows. Reports at 0, 60 and 110
// ms after that would show only the last, as a suppressed one does not move lastProgressMs_.
void ActivityScanner::showProgress(int done, int total, bool force) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!force && now - lastProgressMs_ < progressEveryMs)
        return;
    lastProgressMs_ = now;
    state_.importProgress.set(makeShared<ImportProgress>(ImportProgress{done, total}));
}

// The folder is taken by value because the coroutine outlives the caller's expression at its first
// suspension.
QCoro::Task<> ActivityScanner::scan(QString importDir) {
    // Turns null when the scanner is destroyed during a wait, so it is checked after each co_await
    // before any member is touched.
    QPointer<ActivityScanner> self(this);
    // Settings are copied here, so the worker never touches the state.
    const bool consent = state_.syncConsent.get();
    const QString garmin = state_.garminDbPath.get();
    const auto listing = co_await QtConcurrent::run(listSourceFiles, importDir, consent, garmin);
    // A failed listing ends the scan with the published lists and the cache as they were.
    if (!self || !listing)
        co_return;

    // File times are the file system's, so they are compared with the real time.
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    bool settling = false;
    int toRead = 0;
    // Counts with the same nowMs and the same conditions as the loop below, so the total matches
    // the files that loop will read.
    for (const FileEntry &file : *listing)
        toRead += isActivityFile(file.path) && !cache_.knows(file) && settling_.mayRead(file, nowMs);
    const bool showsProgress = toRead > importProgressAbove;
    if (showsProgress)
        showProgress(0, toRead, true);

    QList<ImportedActivity> scanned;
    QList<SkippedFile> skipped;
    int read = 0;
    for (const FileEntry &file : *listing) {
        if (!isActivityFile(file.path))
            continue;
        std::optional<ActivityRead> activity;
        // Skip reasons are cached as well, so a file known to be no use is not parsed again.
        if (auto known = cache_.find(file)) {
            activity = std::move(*known);
        } else if (!settling_.mayRead(file, nowMs)) {
            settling = true;
            continue;
        } else {
            // One file at a time, each in its own worker, so the window never waits on a parse.
            auto outcome = co_await QtConcurrent::run(readActivity, file, clock_.now());
            if (!self)
                co_return;
            // Counted before the check for changes, so a discarded read still moves the progress
            // towards its total.
            if (showsProgress)
                showProgress(++read, toRead, false);
            if (!outcome.unchanged) {
                settling = true; // read while it was written: half a file, not worth keeping
                continue;
            }
            activity = std::move(outcome.result);
            // Has to come before the activity is moved into scanned, or the cache would keep an
            // emptied one.
            cache_.insert(file, *activity);
        }
        if (*activity)
            scanned.append(*std::move(*activity));
        else
            skipped.append({QFileInfo(file.path).fileName(), activity->skipReason()});
    }
    // Passes the full listing, so files still settling count as present.
    cache_.keepOnly(*listing);
    publishIfDifferent(state_.scannedActivities, std::move(scanned));
    publishIfDifferent(state_.skippedFiles, std::move(skipped));
    // Comes after scannedActivities is set, so it works with the new list.
    publishActivities(state_);
    if (showsProgress)
        state_.importProgress.set(nullptr);
    // Sent last, when the results of this scan are already published.
    if (settling)
        Q_EMIT filesSettling();
}

} // namespace tw
