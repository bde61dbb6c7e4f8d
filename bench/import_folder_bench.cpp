// A whole Garmin export dropped into the watched import folder:
//   import_folder_bench generate DIR [COUNT]  writes DIR/export.zip with COUNT (3000) FIT activities
//                                             (1-3 h at 1 Hz); fewer suit an instruction-counting profiler
//   import_folder_bench import ZIP            drops it into a fresh import folder and reports the time
//                                             until all its activities are in the catalogue, an unchanged
//                                             rescan, how often the progress was shown, and the process's
//                                             peak memory
#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "fit/encoder.h"
#include "fit/profile.h"
#include "ingest/catalogue.h"
#include "ingest/import_folder.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <zip.h>

#include <cstdio>
#include <fstream>

namespace {

using namespace tw;
using namespace tw::fit;

constexpr int defaultActivityCount = 3000;

// Builds one activity in memory from its index alone, so the same index gives the same bytes in
// each run. The records come first, then one session that sums them up.
std::vector<std::uint8_t> activityFile(int index) {
    // The remainder is 0 to 7200, so the length is 3600 to 10800 s; index 1 gives 7919 % 7201 =
    // 718 and thus 4318 s.
    const int seconds = 3600 + (index * 7919) % 7201; // 1 to 3 hours
    // Starts lie a day (86,400 s) apart and no activity lasts longer than 10,800 s, so no two
    // overlap.
    const std::uint32_t start = 1'000'000'000u + static_cast<std::uint32_t>(index) * 86'400u;
    Encoder encoder;
    // Power too, so that the rides' best powers are worked out as for a ride with a power meter.
    const FieldDefinition record[] = {
        {timestampField, 4, BaseType::Uint32}, {0, 4, BaseType::Sint32}, {1, 4, BaseType::Sint32},
        {5, 4, BaseType::Uint32},              {2, 2, BaseType::Uint16}, {6, 2, BaseType::Uint16},
        {3, 1, BaseType::Uint8},               {4, 1, BaseType::Uint8},  {7, 2, BaseType::Uint16}};
    encoder.define(0, mesg::record, record);
    for (int s = 0; s < seconds; ++s) {
        // One value for each field of the definition above, in the same order; a change to one
        // list needs the same change in the other. The largest sum, 600'000'000 + 10'799 * 40,
        // still fits a signed 32-bit field.
        const FieldValue values[] = {start + static_cast<std::uint32_t>(s), 600'000'000 + s * 40, 90'000'000 + s * 25,
                                     static_cast<std::uint32_t>(s * 280), 2500 + (s % 50), 2800,
                                     120 + (s / 60) % 50, 85, 180 + (s * 37) % 160};
        encoder.write(0, values);
    }
    const FieldDefinition session[] = {
        {timestampField, 4, BaseType::Uint32}, {2, 4, BaseType::Uint32}, {5, 1, BaseType::Enum},
        {7, 4, BaseType::Uint32}, {8, 4, BaseType::Uint32}, {9, 4, BaseType::Uint32}, {16, 1, BaseType::Uint8}};
    // Local number 1 leaves the record definition under 0 as it is.
    encoder.define(1, mesg::session, session);
    // The end is one second after the last record. Times are scaled by 1000, so 4318 s becomes
    // 4,318,000, and the distance grows by 280 a second as in the records.
    const FieldValue sessionValues[] = {start + static_cast<std::uint32_t>(seconds), start, index % 2 ? 2 : 1,
                                        static_cast<std::uint32_t>(seconds * 1000),
                                        static_cast<std::uint32_t>(seconds * 1000),
                                        static_cast<std::uint32_t>(seconds * 280), 145};
    encoder.write(1, sessionValues);
    return encoder.finish();
}

int generate(const QString &dir, int activityCount) {
    QDir().mkpath(dir);
    // Must outlive zip_close(): libzip reads the added files only when the archive is closed.
    QTemporaryDir files;
    const QString zipPath = QDir(dir).filePath(QStringLiteral("export.zip"));
    int error = 0;
    // ZIP_TRUNCATE drops the content of an earlier export.zip, so a smaller COUNT leaves no old
    // entries behind.
    zip_t *archive = zip_open(zipPath.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return 1;
    for (int i = 0; i < activityCount; ++i) {
        const auto bytes = activityFile(i);
        const QString path = files.filePath(QStringLiteral("%1.fit").arg(i));
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the archive refers to it.
        std::ofstream(path.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        zip_source_t *source = zip_source_file(archive, path.toUtf8().constData(), 0, -1);
        const QByteArray name = QStringLiteral("DI_CONNECT/DI-Connect-Uploaded-Files/%1_ACTIVITY.fit").arg(i).toUtf8();
        zip_file_add(archive, name.constData(), source, 0);
    }
    // The packing happens here, so this is where a source that cannot be read or a full disk
    // shows.
    if (zip_close(archive) != 0)
        return 1;
    std::printf("wrote %s (%lld bytes)\n", qPrintable(zipPath), static_cast<long long>(QFileInfo(zipPath).size()));
    return 0;
}

// Takes the number from a line such as "VmHWM:   123456 kB": the six characters of the label are
// cut, the rest is trimmed, and the part before the space gives 123456. Returns -1 if the file or
// the line is missing.
long peakRssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Every entry of the generated archive is one activity.
int entriesOf(const QString &zipPath) {
    int error = 0;
    zip_t *archive = zip_open(zipPath.toUtf8().constData(), ZIP_RDONLY, &error);
    if (!archive)
        return -1;
    const auto entries = zip_get_num_entries(archive, 0);
    // Closes the archive without writing anything back.
    zip_discard(archive);
    return static_cast<int>(entries);
}

// Returns the process's exit code: 0 only if the catalogue ends up with exactly as many activities
// as the archive has entries.
int importExport(const QString &zipPath) {
    const int activityCount = entriesOf(zipPath);
    if (activityCount <= 0)
        return 1;
    // Declared first and so destroyed last, after the folder, state and store that work with it.
    QTemporaryDir home;
    const QString dir = home.filePath(QStringLiteral("TIDEWREN-Import"));
    FixedClock clock(QDateTime::currentDateTime());
    Store store(std::nullopt);
    AppState state(store, clock, {});
    state.hooks.publishActivities = [&] { publishActivities(state); };
    ImportFolder folder(state, clock, dir);
    // Runs the event loop until the start-up is done, which keeps it out of the time measured
    // below.
    QCoro::waitFor(folder.init());

    QElapsedTimer elapsed;
    elapsed.start();
    // The copy counts towards the import time. This function does not return to the event loop
    // before loop.exec(), by which time both listeners are registered.
    QFile::copy(zipPath, QDir(dir).filePath(QStringLiteral("export.zip")));
    int progressShown = 0;
    // A null value adds nothing; only updates that carry a progress are counted.
    auto progress = state.importProgress.listen([&](const Shared<ImportProgress> &p) { progressShown += p != nullptr; });
    QEventLoop loop;
    auto done = state.importedActivities.listen([&](const ActivityList &list) {
        // "At least", because the list may grow by several activities at once.
        if (list->size() >= activityCount)
            loop.quit();
    });
    // Ends the wait after five minutes if the activities do not all arrive; the count printed
    // below then shows how many did.
    QTimer::singleShot(300'000, &loop, &QEventLoop::quit);
    loop.exec();
    const qint64 importMs = elapsed.elapsed();
    // Read before the quiet period, so activities that arrive later do not count.
    const auto imported = state.importedActivities.get()->size();

    // Let the scans that the unpacking itself caused die down, then time a rescan of an unchanged folder.
    QEventLoop quiet;
    QTimer::singleShot(2000, &quiet, &QEventLoop::quit);
    quiet.exec();
    elapsed.restart();
    QCoro::waitFor(folder.scan(ImportFolder::WaitFor::everything));
    const qint64 rescanMs = elapsed.elapsed();

    std::printf("activities imported: %lld of %d\n", static_cast<long long>(imported), activityCount);
    std::printf("drop to catalogue:   %lld ms\n", static_cast<long long>(importMs));
    std::printf("unchanged rescan:    %lld ms\n", static_cast<long long>(rescanMs));
    std::printf("progress shown:      %d times\n", progressShown);
    // Without a reading this prints 0 MB, as -1 / 1024 is 0 in integer division.
    std::printf("peak memory:         %ld MB\n", peakRssKb() / 1024);
    return imported == activityCount ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[]) {
    // The event loops and timers in importExport() need an application object.
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if ((args.size() == 3 || args.size() == 4) && args[1] == QLatin1String("generate")) {
        // toInt() gives 0 for text that is not a number, so such a COUNT ends with exit code 2,
        // like zero or a negative one.
        const int count = args.size() == 4 ? args[3].toInt() : defaultActivityCount;
        return count > 0 ? generate(args[2], count) : 2;
    }
    if (args.size() == 3 && args[1] == QLatin1String("import"))
        return importExport(args[2]);
    std::fprintf(stderr, "usage: import_folder_bench generate DIR [COUNT] | import ZIP\n");
    return 2;
}
