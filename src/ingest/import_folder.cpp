#include "ingest/import_folder.h"

#include "core/app_state.h"
#include "ingest/folder_listing.h"
#include "ingest/gpx_route.h"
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
// A named function, not a capturing lambda: GCC 12 destroys a lambda's captures
// twice when the lambda is a temporary inside a co_await expression.
bool createFolder(const QString &dir) { return QDir().mkpath(dir); }
} // namespace

int unpackArchives(const QString &dir) {
    const auto files = listFiles(dir);
    if (!files)
        return 0;
    int written = 0;
    for (const FileEntry &file : *files) {
        if (!hasExtension(file.path, QLatin1StringView(".zip")))
            continue;
        written += extractTrainingFilesFromZip(file.path, dir);
        // Renamed so it is not unpacked again; another scan may have been quicker.
        QFile::rename(file.path, file.path + QStringLiteral(".importiert"));
    }
    return written;
}

ImportFolder::ImportFolder(AppState &state, const Clock &clock, std::optional<QString> dir, QObject *parent)
    : QObject(parent), state_(state), clock_(clock), dir_(std::move(dir)), activities_(state, clock) {}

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
    } while (changedMeanwhile_);
    scanning_ = false;
}

QCoro::Task<> ImportFolder::scan(WaitFor wait) {
    if (!dir_)
        co_return;
    QPointer<ImportFolder> self(this);
    co_await QtConcurrent::run(unpackArchives, *dir_);
    if (!self)
        co_return;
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
    QList<ImportedRoute> routes;
    for (const FileEntry &file : *listing) {
        if (!hasExtension(file.path, QLatin1StringView(".gpx")))
            continue;
        std::optional<ImportedRoute> route;
        if (auto known = routes_.find(file)) {
            route = std::move(*known);
        } else {
            route = co_await QtConcurrent::run(readGpxRoute, file.path);
            if (!self)
                co_return;
            routes_.insert(file, route);
        }
        if (route)
            routes.append(std::move(*route));
    }
    routes_.keepOnly(*listing);
    // Plain character-code order: capitals before small letters, no locale rules.
    std::stable_sort(routes.begin(), routes.end(),
                     [](const ImportedRoute &a, const ImportedRoute &b) { return a.name < b.name; });
    state_.importedRoutes.set(makeShared<QList<ImportedRoute>>(std::move(routes)));
}

} // namespace tw
