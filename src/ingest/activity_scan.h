#pragma once

#include "core/records/imported_activity.h"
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

// Reads every FIT and TCX file of the source folders into scannedActivities and
// publishes the catalogue. Files that did not change since an earlier scan are
// not read again.
class ActivityScanner : public QObject {
    Q_OBJECT
public:
    ActivityScanner(AppState &state, const Clock &clock, QObject *parent = nullptr);

    // Never fails to its caller: a folder that cannot be listed keeps the previous result.
    QCoro::Task<> scan(QString importDir);

private:
    AppState &state_;
    const Clock &clock_;
    ParseCache<ImportedActivity> cache_;
};

} // namespace tw
