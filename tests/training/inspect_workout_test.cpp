/*
 * Runs the inspect tool's workout command end to end and ties its three outcomes to exit codes: 0
 * when both export files are written, 1 when the folder cannot be made, 2 when the arguments do
 * not read. Each test works in its own QTemporaryDir, which is removed when the test ends. Exits 0
 * and 1 report a JSON object on standard output; exit 2 leaves that stream empty and puts the
 * usage on the error stream.
 */
#include "core/json.h"
#include "inspect_run.h"
#include "platform/paths.h"
#include "support/temp_env.h"
#include "training/workout_export.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tw {
namespace {

using namespace Qt::StringLiterals;

TEST(InspectWorkout, WritesTheExportFilesAndPrintsTheirPaths) {
    QTemporaryDir dir;
    const QString out = dir.filePath(u"neu/Export"_s); // missing parents are created
    const test::InspectRun run = test::runInspect({u"workout"_s, u"--type"_s, u"quality"_s, u"--title"_s,
                                                   u"Rad & Lauf"_s, u"--detail"_s, u"3 × 10 min an der Schwelle"_s,
                                                   out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(run.out.count('\n'), 1);
    const QString fit = platform::joinPath(out, u"TIDEWREN-Rad--Lauf.fit"_s);
    const QString zwo = platform::joinPath(out, u"TIDEWREN-Rad--Lauf.zwo"_s);
    EXPECT_EQ(parseJson(run.out.toStdString()), (Json{{"written", {toStd(fit), toStd(zwo)}}, {"error", nullptr}}));
    // No argument gives a weekday; the files are compared with those of day 1.
    const PlannedDay day{1, u"Rad & Lauf"_s, u"3 × 10 min an der Schwelle"_s, WorkoutType::quality};
    EXPECT_EQ(test::readAll(zwo), buildZwo(day).toUtf8());
    // Only the creation time (4 bytes at 41, after header, file id definition and the ids before
    // it) and the file CRC differ from a file built now.
    const QByteArray written = test::readAll(fit);
    // Built after the command has run, so its clock may already be a second ahead.
    const QByteArray now = buildWorkoutFit(day, QDateTime::currentDateTime());
    ASSERT_EQ(written.size(), now.size());
    EXPECT_EQ(written.left(41), now.left(41));
    // 41 + 4 = 45 is the first byte after the time. The CRC is computed over the time too, so the
    // last 2 bytes are dropped as well.
    EXPECT_EQ(written.mid(45).chopped(2), now.mid(45).chopped(2));
}

TEST(InspectWorkout, ReportsAFolderThatCannotBeMade) {
    QTemporaryDir dir;
    const QString blocked = dir.filePath(u"datei"_s);
    // A plain file on the path keeps a folder of that name from being created.
    test::writeAll(blocked, "not a folder");
    const test::InspectRun run =
        test::runInspect({u"workout"_s, u"--type"_s, u"long"_s, u"--title"_s, u"Long Run"_s, blocked});
    EXPECT_EQ(run.exitCode, 1);
    // A failure keeps the shape of the success report, with written as an empty list.
    EXPECT_EQ(parseJson(run.out.toStdString()),
              (Json{{"written", Json::array()}, {"error", "Export fehlgeschlagen — Ordner prüfen."}}));
}

TEST(InspectWorkout, ArgumentsThatDoNotReadShowTheUsage) {
    QTemporaryDir dir;
    const QString out = dir.filePath(u"x"_s);
    const QStringList table[] = {
        {u"workout"_s},
        {u"workout"_s, out},                                        // no type
        {u"workout"_s, u"--type"_s, u"sprint"_s, out},               // unknown type
        {u"workout"_s, u"--type"_s, u"long"_s},                      // no folder
        {u"workout"_s, u"--type"_s, u"long"_s, u"--colour"_s, u"rot"_s, out},
    };
    for (const QStringList &args : table) {
        const test::InspectRun run = test::runInspect(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains("usage"));
        EXPECT_TRUE(run.out.isEmpty());
    }
    // The rows share one directory, so a single look after the loop covers them.
    EXPECT_TRUE(QDir(dir.path()).isEmpty()); // nothing was written anywhere
}

} // namespace
} // namespace tw
