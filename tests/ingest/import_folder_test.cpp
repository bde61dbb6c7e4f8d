/*
 * Runs the import folder against real files in a temporary home, from files on disk to the lists
 * in the app state. A scan reads the folder, and the watch folder where allowed, into the scanned
 * activities, the routes and the skipped files; the merged list is published from there. Some
 * tests call the scan directly with no quiet time. Others start the watcher through init() and
 * wait in the event loop until a dropped file or archive shows up in the state.
 */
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

// The paths below are built from this one, which works because variables in one source file are
// initialised in the order they are written.
const QString data = QStringLiteral(TIDEWREN_TEST_DATA);
const QString runFit = data + QStringLiteral("/fit/2013-02-06-12-11-14.fit"); // a 44-minute run
const QString rideFit = data + QStringLiteral("/fit/2015-10-13-08-43-15.fit"); // a 26-minute ride
const QString runTcx = data + QStringLiteral("/tcx/test.tcx");
const QString noHrTcx = data + QStringLiteral("/tcx/no_hr.tcx");
const QString routeGpx = data + QStringLiteral("/gpx/Mojstrovka.gpx");

// A state as the app has it, with the catalogue publishing into it. Files are read
// as soon as they are there, unless a test asks for the quiet time of the app.
struct ImportFixture {
    // The order of the members matters: each is built from those above it and destroyed before
    // them. The folder uses the state and clock, the state uses the store and clock, and the
    // temporary home goes last, when nothing works in it any more.
    test::TempHome home;
    FixedClock clock{QDateTime::currentDateTime()};
    Store store{std::nullopt};
    AppState state{store, clock, {home.path() + QStringLiteral("/HealthData"), QString()}};
    QString dir = home.path() + QStringLiteral("/Documents/TIDEWREN-Import");
    ImportFolder folder;

    // With a quiet time of 0 a file counts as complete at once, so a test can copy it and scan
    // without waiting.
    explicit ImportFixture(qint64 quietMs = 0) : folder(state, clock, dir, quietMs) {}

    // Creates the target folder if needed. The copy does not overwrite, so a test that replaces a
    // file has to remove the old one first. A failed assertion here leaves only this method; the
    // calling test carries on, marked as failed.
    void put(const QString &source, const QString &name, const QString &into = QString()) {
        const QString target = QDir(into.isEmpty() ? dir : into).filePath(name);
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::copy(source, target)) << target.toStdString();
    }
    // Blocks until the scan coroutine is done while the event loop keeps running, so the state can
    // be checked right after the call.
    void scanAll() { QCoro::waitFor(folder.scan(ImportFolder::WaitFor::everything)); }
    // Names the sources in published order, newest activity first. Tests that care only about
    // which files were read sort the list or look for a single name.
    QStringList sources() const {
        QStringList out;
        for (const auto &a : *state.importedActivities.get())
            out << a.source;
        return out;
    }
};

// Builds an archive in memory: libzip writes into a growing buffer source, which is then read back
// as bytes. Names may contain folders.
QByteArray zipOf(const QList<QPair<QString, QByteArray>> &entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    // Closing the archive gives up its hold on the buffer. This extra reference keeps the buffer
    // alive so that it can be read afterwards.
    zip_source_keep(buffer);
    for (const auto &[name, bytes] : entries) {
        // The last argument 0 leaves the bytes with the caller. libzip reads them only when the
        // archive is closed, so the entries must live until then.
        zip_source_t *src = zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
        zip_file_add(archive, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
    }
    // Only this call writes the archive into the buffer; before it there is nothing to read.
    zip_close(archive);
    QByteArray out;
    zip_source_open(buffer);
    // The position at the end is the size of the archive. The buffer has to be rewound before the
    // bytes are read.
    zip_source_seek(buffer, 0, SEEK_END);
    const auto size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    out.resize(size);
    zip_source_read(buffer, out.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(buffer);
    // Releases the reference taken by the keep call above.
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
    // The published order follows the start times of the workouts, so the names are sorted before
    // they are compared.
    sources.sort();
    EXPECT_EQ(sources, (QStringList{QStringLiteral("RUN.FIT"), QStringLiteral("test.tcx")}));
    ASSERT_EQ(f.state.importedRoutes.get()->size(), 1);
    EXPECT_EQ(f.state.importedRoutes.get()->first().name, QStringLiteral("Mojstrovka"));
}

TEST(ImportFolder, WatchedFolderPicksUpDroppedFilesAndArchives) {
    ImportFixture f(fileQuietMs);
    // Creates the folder and starts watching it; the files below are picked up without any call to
    // scan.
    QCoro::waitFor(f.folder.init());
    ASSERT_TRUE(QDir(f.dir).exists()); // created at the first start
    EXPECT_TRUE(f.state.importedActivities.get()->isEmpty());

    f.put(runTcx, QStringLiteral("test.tcx"));
    // Waiting runs the event loop, which the watcher needs to report changes. The 30 seconds are
    // only an upper limit: the wait ends as soon as the activity is there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.state.importedActivities.get()->size() == 1; }, 30000));

    QFile runBytes(rideFit);
    ASSERT_TRUE(runBytes.open(QIODevice::ReadOnly));
    test::writeAll(f.dir + QStringLiteral("/export.zip"),
                   zipOf({{QStringLiteral("Export/2015/ride.fit"), runBytes.readAll()},
                          {QStringLiteral("Export/2015/notes.pdf"), QByteArray("%PDF")}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.state.importedActivities.get()->size() == 2; }, 30000));
    // The activity is taken out of its folders inside the archive and lands directly in the import
    // folder. The PDF stays in the archive, and the archive is renamed so that it is not unpacked
    // again.
    EXPECT_TRUE(QFile::exists(f.dir + QStringLiteral("/ride.fit")));
    EXPECT_TRUE(QFile::exists(f.dir + QStringLiteral("/export.zip.importiert")));
    EXPECT_FALSE(QFile::exists(f.dir + QStringLiteral("/export.zip")));
    EXPECT_FALSE(QFile::exists(f.dir + QStringLiteral("/notes.pdf")));
    EXPECT_TRUE(f.sources().contains(QStringLiteral("ride.fit")));
}

QByteArray bytesOf(const QString &path) { return test::readAll(path); }

TEST(ImportFolder, ASecondArchiveOfTheSameNameIsTakenToo) {
    ImportFixture f(fileQuietMs);
    QCoro::waitFor(f.folder.init());
    const QString archive = f.dir + QStringLiteral("/export.zip");

    const QByteArray first = zipOf({{QStringLiteral("ride.fit"), bytesOf(rideFit)}});
    test::writeAll(archive, first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.sources() == QStringList{QStringLiteral("ride.fit")}; }, 30000));
    // The activity may be published before the archive is renamed, so both are waited for. The
    // name has to be free before the second archive is written to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(archive); }, 30000));

    test::writeAll(archive, zipOf({{QStringLiteral("run.fit"), bytesOf(runFit)}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.state.importedActivities.get()->size() == 2; }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(archive); }, 30000));
    EXPECT_TRUE(f.sources().contains(QStringLiteral("run.fit")));
    // Both archives kept, the older one untouched under its name.
    EXPECT_EQ(test::readAll(f.dir + QStringLiteral("/export.zip.importiert")), first);
    // The name of the first archive is taken, so the second gets a number instead of replacing it.
    EXPECT_TRUE(QFile::exists(f.dir + QStringLiteral("/export (2).zip.importiert")));
}

TEST(ImportFolder, AFileStillBeingWrittenIsReadOnceComplete) {
    ImportFixture f(fileQuietMs);
    int scans = 0;
    int progressShown = 0;
    QObject::connect(&f.folder, &ImportFolder::rescanned, [&scans] { ++scans; });
    const auto progress = f.state.importProgress.listen([&](const auto &) { ++progressShown; });
    QCoro::waitFor(f.folder.init());
    // Counted after init(), so that only scans caused by the new file can raise the number.
    const int before = scans;

    // A slow copy: the first half arrives, a scan looks, then the rest follows.
    const QByteArray whole = bytesOf(runFit);
    const QString target = f.dir + QStringLiteral("/slow.fit");
    QFile out(target);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(whole.left(whole.size() / 2));
    // Without the flush the half could stay in the program's own buffer, and the folder would show
    // no file of that size to look at.
    out.flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scans > before; }, 30000)) << "the new file started no scan";
    // A scan has run by now and must have left the half-written file alone, neither listing it nor
    // reading part of it.
    EXPECT_TRUE(f.state.scannedActivities.get()->isEmpty());
    out.write(whole.mid(whole.size() / 2));
    out.close();

    ASSERT_TRUE(QTest::qWaitFor([&] { return f.state.importedActivities.get()->size() == 1; }, 30000));
    const ImportedActivity &activity = f.state.importedActivities.get()->first();
    EXPECT_EQ(activity.source, QStringLiteral("slow.fit"));
    EXPECT_EQ(activity.minutes, 44); // the whole run
    EXPECT_EQ(progressShown, 0);     // one file: no progress to show
}

TEST(ImportFolder, ALongImportShowsItsProgress) {
    ImportFixture f(fileQuietMs);
    QList<ImportProgress> seen;
    bool cleared = false;
    const auto progress = f.state.importProgress.listen([&](const Shared<ImportProgress> &p) {
        if (p)
            seen.append(*p);
        else
            cleared = !seen.isEmpty();
    });
    QCoro::waitFor(f.folder.init());

    // Three dozen real activities in one archive, as a watch history comes.
    QList<QPair<QString, QByteArray>> entries;
    // Two workouts alternate under 36 names. The merge would fold them into two entries, which is
    // why the wait below counts the scanned activities and not the published ones.
    for (int i = 0; i < 36; ++i)
        entries.append({QStringLiteral("History/%1.fit").arg(i), bytesOf(i % 2 ? runFit : rideFit)});
    test::writeAll(f.dir + QStringLiteral("/history.zip"), zipOf(entries));

    ASSERT_TRUE(QTest::qWaitFor([&] { return f.state.scannedActivities.get()->size() == 36; }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cleared; }, 30000));
    EXPECT_EQ(f.state.importProgress.get(), nullptr);
    ASSERT_FALSE(seen.isEmpty());
    // Progress starts at 0 of 36, so the total is known before the first file is read. After that
    // it must rise with each report; steps may be skipped, so the number of reports is left open.
    EXPECT_EQ(seen.first(), (ImportProgress{0, 36}));
    for (int i = 1; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].total, 36);
        EXPECT_GT(seen[i].done, seen[i - 1].done);
        EXPECT_LE(seen[i].done, 36);
    }
}

TEST(ImportFolder, WatchFolderOnlyWithConsentAndWhenItExists) {
    ImportFixture f;
    QDir().mkpath(f.dir);
    f.put(runTcx, QStringLiteral("test.tcx"));
    const QString garmin = f.home.path() + QStringLiteral("/HealthData/FitFiles/Activities");

    // Consent alone is not enough: the watch folder is added only once it exists on disk.
    EXPECT_EQ(fitSourceDirs(f.dir, true, f.state.garminDbPath.get()), QStringList{f.dir}); // no such folder yet
    f.put(rideFit, QStringLiteral("ride.fit"), garmin);
    f.put(runTcx, QStringLiteral("test.tcx"), garmin); // the same workout in both places

    f.scanAll();
    // The watch folder exists by now, but consent is still missing in the state, so its two files
    // are not read.
    EXPECT_EQ(f.sources(), QStringList{QStringLiteral("test.tcx")});

    f.state.syncConsent.set(true);
    f.scanAll();
    // One file from the import folder and two from the watch folder make three scanned activities.
    // The same workout in both places has the same key, so two are published.
    EXPECT_EQ(f.state.scannedActivities.get()->size(), 3);
    EXPECT_EQ(f.state.importedActivities.get()->size(), 2); // listed once
    EXPECT_EQ(fitSourceDirs(f.dir, true, f.state.garminDbPath.get()).size(), 2);
}

TEST(ImportFolder, WithoutAFolderNothingHappens) {
    test::TempHome home;
    FixedClock clock{QDateTime::currentDateTime()};
    Store store{std::nullopt};
    AppState state{store, clock, {}};
    // Without a folder both init and scan have to finish normally, and the lists stay empty but
    // present, so readers can use them without a null check.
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
    // Holds the shared lists themselves. The comparison at the end is by pointer, so it also fails
    // if an equal list was put in their place.
    const auto scanned = f.state.scannedActivities.get();
    const auto routes = f.state.importedRoutes.get();
    ASSERT_EQ(scanned->size(), 1);
    // A folder that is gone is not the same as an empty one: deleting single files shortens the
    // lists, while a failed listing must not wipe them.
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
    // A copy of the values, because the scans that follow may put another list into the state.
    const auto first = *f.state.importedActivities.get();

    // An unchanged folder: the same activities and routes, and nobody woken for them.
    f.put(routeGpx, QStringLiteral("c.gpx"));
    // Takes in the new route before anyone listens, so that the next scan meets a folder in which
    // nothing changed.
    f.scanAll();
    int published = 0;
    const auto activities = f.state.importedActivities.listen([&](const auto &) { ++published; });
    const auto scanned = f.state.scannedActivities.listen([&](const auto &) { ++published; });
    const auto routes = f.state.importedRoutes.listen([&](const auto &) { ++published; });
    f.scanAll();
    EXPECT_EQ(*f.state.importedActivities.get(), first);
    EXPECT_EQ(f.state.importedRoutes.get()->size(), 1);
    EXPECT_EQ(published, 0);

    // The same name with other content is read again.
    QFile::remove(f.dir + QStringLiteral("/a.tcx"));
    f.put(noHrTcx, QStringLiteral("a.tcx"));
    QFile::remove(f.dir + QStringLiteral("/b.fit"));
    // The replaced file is read again and the removed one disappears, which leaves one activity.
    // Its heart rate of 0 shows that it comes from the new content and not from the cached
    // reading.
    f.scanAll();
    ASSERT_EQ(f.state.importedActivities.get()->size(), 1);
    EXPECT_EQ(f.state.importedActivities.get()->first().avgHr, 0);

    // A fresh folder object (nothing cached) reads exactly the same.
    ImportFolder fresh(f.state, f.clock, f.dir, 0);
    const auto cached = *f.state.importedActivities.get();
    QCoro::waitFor(fresh.scan(ImportFolder::WaitFor::everything));
    EXPECT_EQ(*f.state.importedActivities.get(), cached);
}

// Files left out, sorted by name: the listing order is the file system's.
QList<SkippedFile> skippedByName(const AppState &state) {
    // Works on a copy, so sorting does not touch the list that the state shares with its
    // listeners.
    QList<SkippedFile> files = *state.skippedFiles.get();
    std::sort(files.begin(), files.end(),
              [](const SkippedFile &a, const SkippedFile &b) { return a.fileName < b.fileName; });
    return files;
}

TEST(ImportFolder, FilesLeftOutAreListedWithTheirReasons) {
    ImportFixture f;
    QDir().mkpath(f.dir);
    f.put(runFit, QStringLiteral("a-lauf.fit"));
    f.put(data + QStringLiteral("/fit/Settings.fit"), QStringLiteral("b-settings.fit"));
    f.put(data + QStringLiteral("/fit/activity-unexpected-eof.fit"), QStringLiteral("c-eof.fit"));
    const QByteArray run = test::readAll(runFit);
    // The first half of a good file starts like a real activity but ends too early, so it has to
    // be reported as broken and not be imported as a shorter run.
    test::writeAll(f.dir + QStringLiteral("/d-halb.fit"), run.left(run.size() / 2));
    f.put(routeGpx, QStringLiteral("e-route.gpx")); // a route, not a skipped activity
    f.scanAll();
    EXPECT_EQ(f.sources(), QStringList{QStringLiteral("a-lauf.fit")});
    // The settings file is readable but holds no workout, which is a different reason from a
    // damaged file. The route is in neither list of activities, and the good run is not among the
    // skipped files.
    const QList<SkippedFile> expected{{QStringLiteral("b-settings.fit"), ImportSkipReason::noSession},
                                      {QStringLiteral("c-eof.fit"), ImportSkipReason::broken},
                                      {QStringLiteral("d-halb.fit"), ImportSkipReason::broken}};
    EXPECT_EQ(skippedByName(f.state), expected);

    // Unchanged files keep their reasons from the cache; a removed file leaves the list.
    QFile::remove(f.dir + QStringLiteral("/c-eof.fit"));
    f.scanAll();
    // Entries 0 and 2 remain, the settings file and the halved run, with the reasons from the
    // first scan.
    EXPECT_EQ(skippedByName(f.state), (QList<SkippedFile>{expected[0], expected[2]}));
}

} // namespace
} // namespace tw
