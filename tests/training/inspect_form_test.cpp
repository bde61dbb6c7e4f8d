/*
 * Runs the inspect tool as a separate process and checks its `form` and `bests` commands through
 * exit code, output and error text. The activity files are generated on the spot with known speed
 * and heart rate, so loads and best times can be worked out by hand. The fixture writes two runs
 * before each of its tests and form() turns the output into one Json per day; the remaining tests
 * call the tool directly, for bad command lines and for files that hold no activity.
 */
#include "core/json.h"
#include "inspect_run.h"
#include "support/temp_env.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// tidewren-inspect bests and form as a process: the command lines, one JSON line per file or day.
namespace tw {
namespace {

using namespace Qt::StringLiterals;

// A TCX run at 4 m/s with a track point every 10 s, starting at `start` (UTC).
QByteArray tcxRun(const QDateTime &start, int seconds, std::optional<int> bpm) {
    // The end is included: 3600 s give 361 points, the last at 14,400 m. A length that is no
    // multiple of 10 would leave the last point short of the lap totals written below.
    QByteArray points;
    for (int s = 0; s <= seconds; s += 10) {
        points += "<Trackpoint><Time>" + start.addSecs(s).toString(Qt::ISODate).toUtf8() + "</Time><DistanceMeters>" +
                  QByteArray::number(s * 4) + "</DistanceMeters>";
        // Without a heart rate the element is left out altogether instead of written as 0, so the
        // file has no reading at all.
        if (bpm)
            points += "<HeartRateBpm><Value>" + QByteArray::number(*bpm) + "</Value></HeartRateBpm>";
        points += "</Trackpoint>\n";
    }
    const QByteArray at = start.toString(Qt::ISODate).toUtf8();
    return "<?xml version=\"1.0\"?>\n"
           "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">"
           "<Activities><Activity Sport=\"Running\"><Id>" + at + "</Id><Lap StartTime=\"" + at + "\">"
           "<TotalTimeSeconds>" + QByteArray::number(seconds) + "</TotalTimeSeconds><DistanceMeters>" +
           QByteArray::number(seconds * 4) + "</DistanceMeters><Track>\n" + points +
           "</Track></Lap></Activity></Activities></TrainingCenterDatabase>\n";
}

// Two runs in May 2024: an hour at 170 bpm on Monday (load 100) and one without heart rate on
// Thursday (40 per hour, 60 minutes: 40).
class InspectForm : public testing::Test {
protected:
    // The fixture is built anew for each test, so both files are written again into a fresh
    // directory.
    void SetUp() override {
        monday = dir.filePath(u"monday.tcx"_s);
        thursday = dir.filePath(u"thursday.tcx"_s);
        test::writeAll(monday, tcxRun(QDateTime(QDate(2024, 5, 6), QTime(10, 0), Qt::UTC), 3600, 170));
        test::writeAll(thursday, tcxRun(QDateTime(QDate(2024, 5, 9), QTime(10, 0), Qt::UTC), 3600, std::nullopt));
    }

    // Flags have to stand before the files, as the tool rejects them afterwards. The fixed zone
    // settles which local day a run falls on: 10:00 UTC is noon in Berlin in May. The exit code is
    // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    std::vector<Json> form(const QStringList &flags) {
        const test::InspectRun run = test::runInspect(QStringList{u"form"_s} + flags + QStringList{monday, thursday},
                                                    test::environmentInZone(u"Europe/Berlin"_s));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return test::jsonLines(run.out);
    }

    // Owns the directory and deletes it with the files when the test ends, so the two paths are
    // valid no longer than this object.
    QTemporaryDir dir;
    QString monday, thursday;
};

TEST_F(InspectForm, RunsFromTheDayBeforeTheFirstActivityToTheLast) {
    const std::vector<Json> days = form({});
    ASSERT_EQ(days.size(), 5u);
    // From Sunday 5 May to Thursday 9 May; the days between the runs are listed with load 0 and
    // not skipped.
    const double loads[] = {0, 100, 0, 0, 40};
    for (std::size_t i = 0; i < days.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(days[i].at("date"), toStd(QDate(2024, 5, 5).addDays(qint64(i)).toString(Qt::ISODate)));
        EXPECT_EQ(days[i].at("load").get<double>(), loads[i]);
    }
    // Compares the complete object, so an additional or renamed key fails as well.
    EXPECT_EQ(days[0], (Json{{"date", "2024-05-05"}, {"load", 0.0}, {"fitness", 0.0}, {"fatigue", 0.0}, {"form", 0.0}, {"ramp", 0.0}}));
    // After Monday's 100: fitness and fatigue take their shares, and Tuesday brings in their difference.
    const double fitness = 100 * (1 - std::exp(-1.0 / 42));
    const double fatigue = 100 * (1 - std::exp(-1.0 / 7));
    EXPECT_NEAR(days[1].at("fitness").get<double>(), fitness, 1e-12);
    EXPECT_NEAR(days[1].at("fatigue").get<double>(), fatigue, 1e-12);
    // Seven days earlier lies before the series, which counts as 0, so the ramp is the whole
    // fitness.
    EXPECT_NEAR(days[1].at("ramp").get<double>(), fitness, 1e-12);
    EXPECT_NEAR(days[2].at("form").get<double>(), fitness - fatigue, 1e-12);
}

TEST_F(InspectForm, UntilCutsTheSeriesOrCarriesItOnWithoutLoad) {
    const std::vector<Json> full = form({});
    ASSERT_EQ(full.size(), 5u);

    // 5 to 7 May, three days. They must equal the start of the full series, since a later activity
    // has no influence on earlier days.
    const std::vector<Json> cut = form({u"--until"_s, u"2024-05-07"_s});
    ASSERT_EQ(cut.size(), 3u);
    for (std::size_t i = 0; i < cut.size(); ++i)
        EXPECT_EQ(cut[i], full[i]) << i;

    // 5 to 20 May are 16 days, 11 of them after the last run.
    const std::vector<Json> longer = form({u"--until"_s, u"2024-05-20"_s});
    ASSERT_EQ(longer.size(), 16u);
    for (std::size_t i = 0; i < full.size(); ++i)
        EXPECT_EQ(longer[i], full[i]) << i;
    EXPECT_EQ(longer.back().at("date"), "2024-05-20");
    // Days without load: fitness and fatigue only decay, each by its own factor.
    for (std::size_t i = full.size(); i < longer.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(longer[i].at("load").get<double>(), 0);
        // With load 0 the recursion F + (0 - F)·k shrinks to F·(1 - k), and 1 - k is e^(-1/42),
        // about 0.976 a day. Fatigue below keeps about 0.867.
        EXPECT_NEAR(longer[i].at("fitness").get<double>(), longer[i - 1].at("fitness").get<double>() * std::exp(-1.0 / 42), 1e-12);
        EXPECT_NEAR(longer[i].at("fatigue").get<double>(), longer[i - 1].at("fatigue").get<double>() * std::exp(-1.0 / 7), 1e-12);
    }

    // A day before every activity: nothing to show, and no error.
    EXPECT_TRUE(form({u"--until"_s, u"2024-05-01"_s}).empty());
}

TEST(InspectTrainingLoad, CommandLinesThatDoNotReadShowTheUsage) {
    // A file that does exist, so that in the rows using it the date or the position of the flag is
    // the sole reason for the usage text.
    const QString someFile = QStringLiteral(TIDEWREN_TEST_DATA) + u"/tcx/test.tcx"_s;
    // In order: no file, a flag without its value, a date but no file, month 13, a word for a
    // date, the flag after the file, and `bests` without files.
    const QStringList table[] = {
        {u"form"_s},
        {u"form"_s, u"--until"_s},
        {u"form"_s, u"--until"_s, u"2024-05-20"_s},
        {u"form"_s, u"--until"_s, u"2024-13-01"_s, someFile},
        {u"form"_s, u"--until"_s, u"morgen"_s, someFile},
        {u"form"_s, someFile, u"--until"_s},
        {u"bests"_s},
    };
    for (const QStringList &args : table) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const test::InspectRun run = test::runInspect(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains("usage"));
        // Errors must leave standard output empty, because callers read it as JSON line by line.
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST(InspectBests, OneLinePerFileAndNullForWhatIsNoActivity) {
    QTemporaryDir dir;
    const QString run = dir.filePath(u"run.tcx"_s);
    // 400 s at 4 m/s make 1600 m, enough for the 1 km best and too short for the 5 km one.
    test::writeAll(run, tcxRun(QDateTime(QDate(2024, 5, 6), QTime(10, 0), Qt::UTC), 400, 150));
    const QString notes = dir.filePath(u"notes.txt"_s);
    test::writeAll(notes, "Intervalle am Dienstag\n");
    const QString data = QStringLiteral(TIDEWREN_TEST_DATA);
    // Covers four ways to be no activity: plain text, a settings file, a route and a path that
    // does not exist. None of them may stop the others or change the exit code.
    const QStringList files{run, notes, data + u"/fit/Settings.fit"_s, data + u"/gpx/route.gpx"_s,
                            dir.filePath(u"missing.fit"_s)};

    const test::InspectRun result = test::runInspect(QStringList{u"bests"_s} + files);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const std::vector<Json> lines = test::jsonLines(result.out);
    ASSERT_EQ(lines.size(), 5u);
    // 1000 m at 4 m/s with a point every 10 s: exactly 250 s; nothing longer within 1.6 km.
    EXPECT_EQ(lines[0], (Json{{"file", "run.tcx"},
                              {"sport", "laufen"},
                              {"bests", {{"distance", {{"1000", 250}}}, {"power", Json::object()}}}}));
    const char *names[] = {"notes.txt", "Settings.fit", "route.gpx", "missing.fit"};
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], (Json{{"file", names[i - 1]}, {"sport", nullptr}, {"bests", nullptr}}));
}

} // namespace
} // namespace tw
