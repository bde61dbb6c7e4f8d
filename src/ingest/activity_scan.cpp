#include "ingest/activity_scan.h"

#include "core/app_state.h"
#include "core/clock.h"
#include "ingest/catalogue.h"
#include "ingest/fit_activity.h"
#include "ingest/folder_listing.h"
#include "ingest/tcx_activity.h"
#include "platform/paths.h"

#include <QCoroFuture>
#include <QDir>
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
        if (!files)
            return std::nullopt;
        all += *files;
    }
    return all;
}

std::optional<ImportedActivity> readActivity(const QString &path, const QDateTime &now) {
    return hasExtension(path, QLatin1StringView(".fit")) ? readFitActivity(path, now) : readTcxActivity(path, now);
}

} // namespace

QStringList fitSourceDirs(const QString &importDir, bool syncConsent, const QString &garminDbPath) {
    QStringList dirs{importDir};
    if (syncConsent) {
        const QString activities = platform::joinPath(garminDbPath, QStringLiteral("FitFiles/Activities"));
        if (QDir(activities).exists())
            dirs.append(activities);
    }
    return dirs;
}

ActivityScanner::ActivityScanner(AppState &state, const Clock &clock, QObject *parent)
    : QObject(parent), state_(state), clock_(clock) {}

QCoro::Task<> ActivityScanner::scan(QString importDir) {
    QPointer<ActivityScanner> self(this);
    const bool consent = state_.syncConsent.get();
    const QString garmin = state_.garminDbPath.get();
    const auto listing = co_await QtConcurrent::run(listSourceFiles, importDir, consent, garmin);
    if (!self || !listing)
        co_return;

    QList<ImportedActivity> scanned;
    for (const FileEntry &file : *listing) {
        if (!hasExtension(file.path, QLatin1StringView(".fit")) && !hasExtension(file.path, QLatin1StringView(".tcx")))
            continue;
        std::optional<ImportedActivity> activity;
        if (auto known = cache_.find(file)) {
            activity = std::move(*known);
        } else {
            // One file at a time, each in its own worker, so the window never waits on a parse.
            activity = co_await QtConcurrent::run(readActivity, file.path, clock_.now());
            if (!self)
                co_return;
            cache_.insert(file, activity);
        }
        if (activity)
            scanned.append(std::move(*activity));
    }
    cache_.keepOnly(*listing);
    state_.scannedActivities.set(makeShared<QList<ImportedActivity>>(std::move(scanned)));
    publishActivities(state_);
}

} // namespace tw
