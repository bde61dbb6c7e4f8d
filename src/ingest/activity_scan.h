#pragma once

#include "core/records/imported_activity.h"
#include "core/records/skipped_file.h"
#include "ingest/activity_read.h"
#include "ingest/file_settling.h"
#include "ingest/parse_cache.h"

#include <QObject>
#include <QStringList>

#include <qcorotask.h>

namespace tw {

class AppState;
class Clock;

// The folders whose activity files are read, in order: the import folder, then
// the GarminDB activity folder when the athlete allowed it and it exists now.
QStringList fitSourceDirs(const QString &importDir, bool syncConsent, const QString &garminDbPath);

bool isActivityFile(const QString &path);
// A FIT or TCX file read as the import reads it, or why it is left out. Blocking.
ActivityRead readActivityFile(const QString &path, const QDateTime &now);

// Above this many files to read, a scan shows its progress in importProgress.
inline constexpr int importProgressAbove = 20;

// Reads every FIT and TCX file of the source folders into scannedActivities, the files
// left out with their reasons into skippedFiles, and publishes the catalogue. Files that
// did not change since an earlier scan are not read again; files still being written are
// left for a later scan.
class ActivityScanner : public QObject {
    Q_OBJECT
public:
    ActivityScanner(AppState &state, const Clock &clock, const FileSettling &settling, QObject *parent = nullptr);

    // Never fails to its caller: a folder that cannot be listed keeps the previous result.
    QCoro::Task<> scan(QString importDir);

Q_SIGNALS:
    // Some files were still being written; a scan after they settle will read them.
    void filesSettling();

private:
    void showProgress(int done, int total, bool force);

    AppState &state_;
    const Clock &clock_;
    const FileSettling &settling_;
    ParseCache<ActivityRead> cache_;
    qint64 lastProgressMs_ = 0;
};

} // namespace tw
