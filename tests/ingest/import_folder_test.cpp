#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "ingest/activity_scan.h"
#include "ingest/catalogue.h"
#include "ingest/import_folder.h"
#include "support/temp_env.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTest>

#include <zip.h>

#include <gtest/gtest.h>

namespace tw {
namespace {

const QString data = QStringLiteral(TIDEWREN_TEST_DATA);
const QString runFit = data + QStringLiteral("/fit/2013-02-06-12-11-14.fit"); // a 44-minute run
const QString rideFit = data + QStringLiteral("/fit/2015-10-13-08-43-15.fit"); // a 26-minute ride
const QString runTcx = data + QStringLiteral("/tcx/test.tcx");
const QString noHrTcx = data + QStringLiteral("/tcx/no_hr.tcx");
const QString routeGpx = data + QStringLiteral("/gpx/Mojstrovka.gpx");

// A state as the app has it, with the catalogue publishing into it.
struct ImportFixture {
    test::TempHome home;
    FixedClock clock{QDateTime::currentDateTime()};
    Store store{std::nullopt};
    AppState state{store, clock, {home.path() + QStringLiteral("/HealthData"), QString()}};
    QString dir = home.path() + QStringLiteral("/Documents/TIDEWREN-Import");
    ImportFolder folder{state, clock, dir};

    void put(const QString &source, const QString &name, const QString &into = QString()) {
        const QString target = QDir(into.isEmpty() ? dir : into).filePath(name);
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::copy(source, target)) << target.toStdString();
    }
    void scanAll() { QCoro::waitFor(folder.scan(ImportFolder::WaitFor::everything)); }
    QStringList sources() const {
        QStringList out;
        for (const auto &a : *state.importedActivities.get())
            out << a.source;
        return out;
    }
};

QByteArray zipOf(const QList<QPair<QString, QByteArray>> &entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_source_keep(buffer);
    for (const auto &[name, bytes] : entries) {
        zip_source_t *src = zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
        zip_file_add(archive, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
    }
    zip_close(archive);
    QByteArray out;
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    const auto size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    out.resize(size);
    zip_source_read(buffer, out.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(buffer);
    zip_source_free(buffer);
    return out;
}

TEST(ImportFolder, ScanReadsActivitiesAndRoutesOfTheFolderOnly) {
    ImportFixture f;
    QDir().mkpath(f.dir);
    f.put(runFit, QStringLiteral("RUN.FIT")); // capitals count
    f.put(runTcx, QStringLiteral("test.tcx"));
    f.put(routeGpx, QStringLiteral("Mojstrovka.gpx"));
    f.put(rideFit, QStringLiteral("ride.fit"), f.dir + QStringLiteral("/sub")); // not recursive
    f.scanAll();
    EXPECT_EQ(f.state.scannedActivities.get()->size(), 2);
    QStringList sources = f.sources();
    sources.sort();
    EXPECT_EQ(sources, (QStringList{QStringLiteral("RUN.FIT"), QStringLiteral("test.tcx")}));
    ASSERT_EQ(f.state.importedRoutes.get()->size(), 1);
    EXPECT_EQ(f.state.importedRoutes.get()->first().name, QStringLiteral("Mojstrovka"));
}

TEST(ImportFolder, WatchedFolderPicksUpDroppedFilesAndArchives) {
    ImportFixture f;
    QCoro::waitFor(f.folder.init());
    ASSERT_TRUE(QDir(f.dir).exists()); // created at the first start
    EXPECT_TRUE(f.state.importedActivities.get()->isEmpty());

    f.put(runTcx, QStringLiteral("test.tcx"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.state.importedActivities.get()->size() == 1; }, 10000));

    QFile runBytes(rideFit);
    ASSERT_TRUE(runBytes.open(QIODevice::ReadOnly));
    test::writeAll(f.dir + QStringLiteral("/export.zip"),
                   zipOf({{QStringLiteral("Export/2015/ride.fit"), runBytes.readAll()},
                          {QStringLiteral("Export/2015/notes.pdf"), QByteArray("%PDF")}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.state.importedActivities.get()->size() == 2; }, 10000));
    EXPECT_TRUE(QFile::exists(f.dir + QStringLiteral("/ride.fit")));
    EXPECT_TRUE(QFile::exists(f.dir + QStringLiteral("/export.zip.importiert")));
    EXPECT_FALSE(QFile::exists(f.dir + QStringLiteral("/export.zip")));
    EXPECT_FALSE(QFile::exists(f.dir + QStringLiteral("/notes.pdf")));
    EXPECT_TRUE(f.sources().contains(QStringLiteral("ride.fit")));
}

TEST(ImportFolder, WatchFolderOnlyWithConsentAndWhenItExists) {
    ImportFixture f;
    QDir().mkpath(f.dir);
    f.put(runTcx, QStringLiteral("test.tcx"));
    const QString garmin = f.home.path() + QStringLiteral("/HealthData/FitFiles/Activities");

    EXPECT_EQ(fitSourceDirs(f.dir, true, f.state.garminDbPath.get()), QStringList{f.dir}); // no such folder yet
    f.put(rideFit, QStringLiteral("ride.fit"), garmin);
    f.put(runTcx, QStringLiteral("test.tcx"), garmin); // the same workout in both places

    f.scanAll();
    EXPECT_EQ(f.sources(), QStringList{QStringLiteral("test.tcx")});

    f.state.syncConsent.set(true);
    f.scanAll();
    EXPECT_EQ(f.state.scannedActivities.get()->size(), 3);
    EXPECT_EQ(f.state.importedActivities.get()->size(), 2); // listed once
    EXPECT_EQ(fitSourceDirs(f.dir, true, f.state.garminDbPath.get()).size(), 2);
}

TEST(ImportFolder, WithoutAFolderNothingHappens) {
    test::TempHome home;
    FixedClock clock{QDateTime::currentDateTime()};
    Store store{std::nullopt};
    AppState state{store, clock, {}};
    ImportFolder folder(state, clock, std::nullopt);
    QCoro::waitFor(folder.init());
    QCoro::waitFor(folder.scan(ImportFolder::WaitFor::everything));
    EXPECT_TRUE(state.importedRoutes.get()->isEmpty());
    EXPECT_TRUE(state.importedActivities.get()->isEmpty());
}

TEST(ImportFolder, AFolderThatCannotBeListedKeepsThePreviousResult) {
    ImportFixture f;
    QDir().mkpath(f.dir);
    f.put(runTcx, QStringLiteral("test.tcx"));
    f.put(routeGpx, QStringLiteral("r.gpx"));
    f.scanAll();
    const auto scanned = f.state.scannedActivities.get();
    const auto routes = f.state.importedRoutes.get();
    ASSERT_EQ(scanned->size(), 1);
    ASSERT_TRUE(QDir(f.dir).removeRecursively());
    f.scanAll();
    EXPECT_EQ(f.state.scannedActivities.get(), scanned);
    EXPECT_EQ(f.state.importedRoutes.get(), routes);
}

TEST(ImportFolder, RescanReadsOnlyWhatChangedAndGivesWhatAFullReadGives) {
    ImportFixture f;
    QDir().mkpath(f.dir);
    f.put(runTcx, QStringLiteral("a.tcx"));
    f.put(runFit, QStringLiteral("b.fit"));
    f.scanAll();
    ASSERT_EQ(f.state.importedActivities.get()->size(), 2);
    const auto first = *f.state.importedActivities.get();

    f.scanAll(); // unchanged folder: the same activities
    EXPECT_EQ(*f.state.importedActivities.get(), first);

    // The same name with other content is read again.
    QFile::remove(f.dir + QStringLiteral("/a.tcx"));
    f.put(noHrTcx, QStringLiteral("a.tcx"));
    QFile::remove(f.dir + QStringLiteral("/b.fit"));
    f.scanAll();
    ASSERT_EQ(f.state.importedActivities.get()->size(), 1);
    EXPECT_EQ(f.state.importedActivities.get()->first().avgHr, 0);

    // A fresh folder object (nothing cached) reads exactly the same.
    ImportFolder fresh(f.state, f.clock, f.dir);
    const auto cached = *f.state.importedActivities.get();
    QCoro::waitFor(fresh.scan(ImportFolder::WaitFor::everything));
    EXPECT_EQ(*f.state.importedActivities.get(), cached);
}

} // namespace
} // namespace tw
