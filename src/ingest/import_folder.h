#pragma once

#include "core/records/imported_route.h"
#include "ingest/activity_scan.h"
#include "ingest/file_settling.h"
#include "ingest/parse_cache.h"

#include <QObject>
#include <QTimer>

#include <qcorotask.h>

#include <memory>
#include <optional>

class QFileSystemWatcher;

namespace tw {

class AppState;
class Clock;

// The athlete's drop box: archives are unpacked into it, FIT and TCX files
// become activities, GPX files routes; every change in it starts a new scan.
class ImportFolder : public QObject {
    Q_OBJECT
public:
    // dir absent (no documents folder known): nothing is ever scanned. Files touched
    // within quietMs are left for a later scan (0: read whatever is there).
    ImportFolder(AppState &state, const Clock &clock, std::optional<QString> dir, qint64 quietMs = fileQuietMs,
                 QObject *parent = nullptr);
    ~ImportFolder() override;

    std::optional<QString> dir() const { return dir_; }

    // Creates the folder, scans it once and (re)starts the watch on it.
    QCoro::Task<> init();

    // One full scan: archives, then activities (not waited for unless asked), then routes.
    enum class WaitFor { routes, everything };
    QCoro::Task<> scan(WaitFor wait = WaitFor::routes);

Q_SIGNALS:
    // A scan that a change in the folder started has ended, whether or not it found anything new.
    void rescanned();

private:
    QCoro::Task<> readRoutes();
    void watch();
    // A file still being written is looked at again once it can have settled; the
    // watch alone would not notice, as it reports no writes to files on Linux.
    void scanAgainLater();
    // Scans after a change. A burst of events (an export of thousands of files being
    // unpacked) runs one scan at a time plus one more for everything that happened
    // meanwhile, instead of thousands of scans reading the same new files at once.
    QCoro::Task<> rescan();

    AppState &state_;
    const Clock &clock_;
    std::optional<QString> dir_;
    FileSettling settling_;
    ActivityScanner activities_;
    ParseCache<std::optional<ImportedRoute>> routes_;
    std::unique_ptr<QFileSystemWatcher> watcher_;
    QTimer settleTimer_;
    bool scanning_ = false;
    bool changedMeanwhile_ = false;
};

struct UnpackedArchives {
    QStringList written;        // complete training files, as written
    bool settling = false;      // an archive still being copied waits for a later scan
};

// Unpacks every archive directly in dir that was left alone for quietMs and
// renames it with ".importiert" (" (2)" and on when that name is taken).
// Blocking: call it in a worker.
UnpackedArchives unpackArchives(const QString &dir, qint64 quietMs = 0);

} // namespace tw
