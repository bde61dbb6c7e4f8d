/*
 * Runs the TIDEWREN_INSPECT program as a child process and checks its command line from outside:
 * exit code, one JSON value per output line, and the usage text on standard error. The inspect
 * helper serves the runs that must succeed. It only records failures and still returns what it
 * parsed, so each test asserts the number of lines before indexing them. The usage test starts the
 * process itself, because there exit code 2 is the expected result.
 */
#include "core/json.h"
#include "core/records/skipped_file.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace tw {
namespace {

const QString data = QStringLiteral(TIDEWREN_TEST_DATA);

// Runs the companion and gives its output lines as JSON.
std::vector<Json> inspect(const QStringList &args) {
    QProcess process;
    process.start(QStringLiteral(TIDEWREN_INSPECT), args);
    // False on a timeout and also when the program could not be started, so a missing executable
    // fails here.
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    std::vector<Json> lines;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        // Output that ends in a newline leaves an empty last piece after the split, which must be
        // neither parsed nor counted.
        if (!line.isEmpty())
            lines.push_back(parseJson(line.toStdString()));
    }
    return lines;
}

TEST(Inspect, ActivityLinesMatchTheImportRules) {
    const auto lines = inspect({QStringLiteral("activity"), data + QStringLiteral("/tcx/test.tcx"),
                                data + QStringLiteral("/fit/Settings.fit")});
    // An assertion, since indexing a shorter vector below would be undefined behaviour.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["file"], "test.tcx");
    EXPECT_EQ(lines[0]["activity"]["sport"], "laufen");
    // Milliseconds since the epoch: 2012-12-26T21:29:53Z.
    EXPECT_EQ(lines[0]["activity"]["startedAt"], 1356557393000);
    EXPECT_EQ(lines[0]["activity"]["avgHr"], 156);
    EXPECT_TRUE(lines[1]["activity"].is_null()); // a settings file is no activity
    EXPECT_EQ(lines[1]["skipped"], toStd(importSkipReasonText(ImportSkipReason::noSession)));
    // A file that was read has no skipped key at all, not even a null one.
    EXPECT_FALSE(lines[0].contains("skipped"));
}

TEST(Inspect, RouteLineCarriesEndsAndLength) {
    const auto lines = inspect({QStringLiteral("route"), data + QStringLiteral("/gpx/Mojstrovka.gpx")});
    ASSERT_EQ(lines.size(), 1u);
    const Json &route = lines[0]["route"];
    EXPECT_EQ(route["name"], "Mojstrovka");
    EXPECT_EQ(route["points"], 184);
    // The length may differ by 1e-9 km, a micrometre; the coordinate below must come through JSON
    // exactly.
    EXPECT_NEAR(route["km"].get<double>(), 2.6976229431981236, 1e-9);
    EXPECT_EQ(route["first"][0], 46.434981);
}

TEST(Inspect, RouteLineCarriesTheEstimateAndTheAdviceForTheSport) {
    // 2.6976 km with 482.6 m of climbing, 179 m/km: running at the 9 min/km cap takes 24.3 min,
    // cycling at the 14 km/h floor 11.6 min, in the estimate as in the text.
    const std::string running = "Laufend bist du auf den 2,7 km etwa 24 min unterwegs. 483 Höhenmeter auf dieser "
                                "Distanz sind ordentlich bergig — plane Gehpausen an den steilsten Rampen bewusst "
                                "ein.";
    const std::string cycling = "Mit dem Rad brauchst du für die 2,7 km realistisch etwa 12 min. 483 Höhenmeter auf "
                                "dieser Distanz sind ordentlich bergig — kleine Übersetzung nutzen und die Abfahrten "
                                "zum Essen verwenden.";
    // Offline, the companion says nothing of supply points it did not look up.
    const std::string rest = " Unter einer guten Stunde reicht Wasser — keine Kohlenhydrate nötig.";
    const QString file = data + QStringLiteral("/gpx/Mojstrovka.gpx");
    const QString sport = QStringLiteral("--sport");
    struct Case {
        QStringList args;
        std::string estimate;
        std::string analysis;
    };
    // Without --sport the running text is expected, so running is the default. The option may
    // stand before or after the file.
    const Case cases[] = {
        {{file}, "0:24 h", running + rest},
        {{file, sport, QStringLiteral("Laufen")}, "0:24 h", running + rest},
        {{sport, QStringLiteral("Rad"), file}, "0:12 h", cycling + rest},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const auto lines = inspect(QStringList{QStringLiteral("route")} + c.args);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["file"], "Mojstrovka.gpx");
        EXPECT_EQ(lines[0]["route"]["estimate"], c.estimate);
        EXPECT_EQ(lines[0]["route"]["analysis"], c.analysis);
    }
}

TEST(Inspect, ScanCountsWhatTheFolderHolds) {
    test::TempHome home;
    const QString dir = home.path() + QStringLiteral("/in");
    QDir().mkpath(dir);
    // The copies get new names, so the skipped entry below must carry the name inside the scanned
    // folder, c.fit, not Activity.fit.
    QFile::copy(data + QStringLiteral("/tcx/test.tcx"), dir + QStringLiteral("/a.tcx"));
    QFile::copy(data + QStringLiteral("/gpx/Mojstrovka.gpx"), dir + QStringLiteral("/b.gpx"));
    QFile::copy(data + QStringLiteral("/fit/Activity.fit"), dir + QStringLiteral("/c.fit")); // 13.7 s
    const auto lines = inspect({QStringLiteral("scan"), dir});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["activities"], 1);
    EXPECT_EQ(lines[0]["routes"], 1);
    const std::string tooShort = toStd(importSkipReasonText(ImportSkipReason::tooShort));
    const Json skipped = Json::array({Json{{"file", "c.fit"}, {"reason", tooShort}}});
    // Comparing the whole array also rules out further entries and further keys.
    EXPECT_EQ(lines[0]["skipped"], skipped);
    // The duration differs from run to run, so only its type is checked.
    EXPECT_TRUE(lines[0]["elapsedMs"].is_number_integer());
}

TEST(Inspect, UnknownCommandsAndBadArgumentsShowTheUsage) {
    const QString file = data + QStringLiteral("/gpx/Mojstrovka.gpx");
    const QString sport = QStringLiteral("--sport");
    // In order: an unknown command, no file, an option but no file, an option without its value,
    // an unknown sport, and a sport in the wrong case, since Rad is accepted and rad is not.
    const QStringList table[] = {
        {QStringLiteral("frobnicate")},
        {QStringLiteral("route")},
        {QStringLiteral("route"), sport, QStringLiteral("Rad")},
        {QStringLiteral("route"), file, sport},
        {QStringLiteral("route"), sport, QStringLiteral("Schwimmen"), file},
        {QStringLiteral("route"), file, sport, QStringLiteral("rad")},
    };
    for (const QStringList &args : table) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        QProcess process;
        process.start(QStringLiteral(TIDEWREN_INSPECT), args);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_TRUE(process.readAllStandardError().contains("usage"));
        // A refused call must not leave partial results for a program that reads the output.
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    }
}

} // namespace
} // namespace tw
