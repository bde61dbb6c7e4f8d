#include "core/json.h"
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
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    std::vector<Json> lines;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            lines.push_back(parseJson(line.toStdString()));
    }
    return lines;
}

TEST(Inspect, ActivityLinesMatchTheImportRules) {
    const auto lines = inspect({QStringLiteral("activity"), data + QStringLiteral("/tcx/test.tcx"),
                                data + QStringLiteral("/fit/Settings.fit")});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["file"], "test.tcx");
    EXPECT_EQ(lines[0]["activity"]["sport"], "laufen");
    EXPECT_EQ(lines[0]["activity"]["startedAt"], 1356557393000);
    EXPECT_EQ(lines[0]["activity"]["avgHr"], 156);
    EXPECT_TRUE(lines[1]["activity"].is_null()); // a settings file is no activity
}

TEST(Inspect, RouteLineCarriesEndsAndLength) {
    const auto lines = inspect({QStringLiteral("route"), data + QStringLiteral("/gpx/Mojstrovka.gpx")});
    ASSERT_EQ(lines.size(), 1u);
    const Json &route = lines[0]["route"];
    EXPECT_EQ(route["name"], "Mojstrovka");
    EXPECT_EQ(route["points"], 184);
    EXPECT_NEAR(route["km"].get<double>(), 2.6976229431981236, 1e-9);
    EXPECT_EQ(route["first"][0], 46.434981);
}

TEST(Inspect, ScanCountsWhatTheFolderHolds) {
    test::TempHome home;
    const QString dir = home.path() + QStringLiteral("/in");
    QDir().mkpath(dir);
    QFile::copy(data + QStringLiteral("/tcx/test.tcx"), dir + QStringLiteral("/a.tcx"));
    QFile::copy(data + QStringLiteral("/gpx/Mojstrovka.gpx"), dir + QStringLiteral("/b.gpx"));
    const auto lines = inspect({QStringLiteral("scan"), dir});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["activities"], 1);
    EXPECT_EQ(lines[0]["routes"], 1);
    EXPECT_TRUE(lines[0]["elapsedMs"].is_number_integer());
}

TEST(Inspect, UnknownCommandsShowTheUsage) {
    QProcess process;
    process.start(QStringLiteral(TIDEWREN_INSPECT), {QStringLiteral("frobnicate")});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("usage"));
}

} // namespace
} // namespace tw
