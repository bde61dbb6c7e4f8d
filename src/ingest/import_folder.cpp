#include "ingest/import_folder.h"

#include "core/app_state.h"
#include "ingest/folder_listing.h"
#include "ingest/gpx_route.h"
#include "ingest/publish_if_different.h"
#include "ingest/zip_import.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QtConcurrent>

#include <algorithm>

namespace tw {

namespace {

// Far more archives of one name than anyone drops; ends the search for a free name.
constexpr int maxArchiveNumber = 10000;

// A named function, not a capturing lambda: GCC 12 destroys a lambda's captures
// twice when the lambda is a temporary inside a co_await expression.
bool createFolder(const QString &dir) { return QDir().mkpath(dir); }

// "tour.zip" becomes "tour.zip.importiert", or "tour (2).zip.importiert" and on when
// an earlier archive of that name is there: that one is the user's file too.
void markImported(const QString &archive) {
    const QString stem = archive.chopped(4); // ".zip" in whatever case
    const QString extension = archive.right(4);
    for (int n = 1; n <= maxArchiveNumber; ++n) {
        const QString target = (n == 1 ? archive : QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(extension)) +
                               QStringLiteral(".importiert");
        if (QFile::exists(target))
            continue;
        // Never replaces; fails when another scan was quicker, and then it has done the job.
        if (QFile::rename(archive, target) || !QFile::exists(archive))
            return;
    }
}

SettledRead<std::optional<ImportedRoute>> readRoute(const FileEntry &file) {
    std::optional<ImportedRoute> route = readGpxRoute(file.path);
    if (route) {
        route->fileSize = file.size;
        route->fileModifiedMs = file.modifiedMs;
    }
    return {std::move(route), stillAsListed(file)};
}

} // namespace

UnpackedArchives unpackArchives(const QString &dir, qint64 quietMs) {
    UnpackedArchives unpacked;
    const auto files = listFiles(dir);
    if (!files)
        return unpacked;
    const FileSettling settling(quietMs);
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    for (const FileEntry &file : *files) {
        if (!hasExtension(file.path, QLatin1StringView(".zip")))
            continue;
        // Half an archive has no table of contents yet; renamed, it would never be unpacked.
        if (!settling.mayRead(file, nowMs)) {
            unpacked.settling = true;
            continue;
        }
        extractTrainingFilesFromZip(file.path, dir, &unpacked.written);
        if (!stillAsListed(file)) {
            unpacked.settling = true; // grew meanwhile: unpacked again once complete, adding what is new
            continue;
        }
        markImported(file.path);
    }
    return unpacked;
}

ImportFolder::ImportFolder(AppState &state, const Clock &clock, std::optional<QString> dir, qint64 quietMs,
                           QObject *parent)
    : QObject(parent), state_(state), clock_(clock), dir_(std::move(dir)), settling_(quietMs),
      activities_(state, clock, settling_) {
    settleTimer_.setSingleShot(true);
    settleTimer_.setInterval(static_cast<int>(quietMs) + 500); // a little more, so the file is found settled
    connect(&settleTimer_, &QTimer::timeout, this, [this] { rescan(); });
    connect(&activities_, &ActivityScanner::filesSettling, this, &ImportFolder::scanAgainLater);
}

void ImportFolder::scanAgainLater() {
    if (!settleTimer_.isActive())
        settleTimer_.start();
}

ImportFolder::~ImportFolder() = default;

QCoro::Task<> ImportFolder::init() {
    if (!dir_)
        co_return;
    QPointer<ImportFolder> self(this);
    const bool created = co_await QtConcurrent::run(createFolder, *dir_);
    if (!self || !created)
        co_return;
    co_await scan();
    if (self)
        watch();
}

void ImportFolder::watch() {
    watcher_ = std::make_unique<QFileSystemWatcher>();
    if (!watcher_->addPath(*dir_))
        return; // no watch available: the folder is still read at every start
    // The scan's own unpacking and renaming cause further events, which find nothing new.
    connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, this, [this] { rescan(); });
}

QCoro::Task<> ImportFolder::rescan() {
    if (scanning_) {
        changedMeanwhile_ = true;
        co_return;
    }
    QPointer<ImportFolder> self(this);
    scanning_ = true;
    do {
        changedMeanwhile_ = false;
        co_await scan(WaitFor::everything);
        if (!self)
            co_return;
        Q_EMIT rescanned();
    } while (changedMeanwhile_);
    scanning_ = false;
}

QCoro::Task<> ImportFolder::scan(WaitFor wait) {
    if (!dir_)
        co_return;
    QPointer<ImportFolder> self(this);
    const UnpackedArchives unpacked = co_await QtConcurrent::run(unpackArchives, *dir_, settling_.quietMs());
    if (!self)
        co_return;
    settling_.trust(unpacked.written);
    if (unpacked.settling)
        scanAgainLater();
    auto activities = activities_.scan(*dir_);
    co_await readRoutes();
    if (self && wait == WaitFor::everything)
        co_await activities;
}

QCoro::Task<> ImportFolder::readRoutes() {
    QPointer<ImportFolder> self(this);
    const auto listing = co_await QtConcurrent::run(listFiles, *dir_);
    if (!self || !listing)
        co_return;
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    QList<ImportedRoute> routes;
    for (const FileEntry &file : *listing) {
        if (!hasExtension(file.path, QLatin1StringView(".gpx")))
            continue;
        std::optional<ImportedRoute> route;
        if (auto known = routes_.find(file)) {
            route = std::move(*known);
        } else if (!settling_.mayRead(file, nowMs)) {
            scanAgainLater();
            continue;
        } else {
            auto outcome = co_await QtConcurrent::run(readRoute, file);
            if (!self)
                co_return;
            if (!outcome.unchanged) {
                scanAgainLater();
                continue;
            }
            route = std::move(outcome.result);
            routes_.insert(file, route);
        }
        if (route)
            routes.append(std::move(*route));
    }
    routes_.keepOnly(*listing);
    // Plain character-code order: capitals before small letters, no locale rules.
    std::stable_sort(routes.begin(), routes.end(),
                     [](const ImportedRoute &a, const ImportedRoute &b) { return a.name < b.name; });
    publishIfDifferent(state_.importedRoutes, std::move(routes));
}

} // namespace tw
