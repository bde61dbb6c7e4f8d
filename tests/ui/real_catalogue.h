#pragma once

#include "core/app_state.h"
#include "ingest/activity_scan.h"
#include "ingest/catalogue.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace tw::test {

// A device file of tests/data read as the import reads it ("fit/…", "tcx/…").
inline ImportedActivity realActivity(const QString &file) {
    ActivityRead activity = readActivityFile(QStringLiteral(TIDEWREN_TEST_DATA "/") + file, QDateTime::currentDateTime());
    EXPECT_TRUE(activity) << file.toStdString();
    return activity ? *std::move(activity) : ImportedActivity{};
}

// The files as the last folder scan, published into the catalogue as the app does.
inline void publishRealFiles(AppState &state, const QStringList &files) {
    QList<ImportedActivity> scanned;
    for (const QString &file : files)
        scanned.append(realActivity(file));
    state.scannedActivities.set(makeShared<QList<ImportedActivity>>(std::move(scanned)));
    publishActivities(state);
}

} // namespace tw::test
