/*
 * Checks what exportProfile and exportLocalData write into an export folder below a temporary
 * home. The profile export is tested alone for what it leaves out, its exact bytes and the inputs
 * it refuses. exportLocalData is then tested for the path it returns when telemetry, a profile,
 * both or neither exist. LocalDataFixture builds on the paths of ExportFixture and adds state and
 * telemetry on the same home.
 */
#include "core/app_state.h"
#include "core/clock.h"
#include "core/json.h"
#include "core/store.h"
#include "online/data_export.h"
#include "online/telemetry.h"
#include "support/temp_env.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

struct ExportFixture {
    // Must stay the first member, since both paths below are taken from it during initialization.
    test::TempHome home;
    QString exportDir = home.path() + u"/Documents/TIDEWREN-Export"_s;
    QString stateFile = home.stateFile();

    void writeState(const QByteArray &text) {
        QDir().mkpath(home.stateDir());
        test::writeAll(stateFile, text);
    }
};

TEST(ProfileExport, LeavesOutWhoTheAthleteIsAndIndentsByOneBlank) {
    ExportFixture f;
    f.writeState(R"({"userName":"Ilvana","authToken":"secret-token","accountEmail":"ilvana@example.org",)"
                 R"("testerId":"k7m2p9qa","trainingDays":[1,3],"userFtp":245})");
    const auto path = exportProfile(f.stateFile, f.exportDir);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(QDir::cleanPath(*path), QDir::cleanPath(f.exportDir + u"/tidewren-profil.json"_s));
    const QByteArray written = test::readAll(*path);
    // Keys and values are searched for separately, so a value that survived under another key
    // would be found too.
    for (const char *secret : {"authToken", "secret-token", "accountEmail", "ilvana@example.org", "testerId", "k7m2p9qa"})
        EXPECT_FALSE(written.contains(secret)) << secret;
    // Comparing every byte also fixes that the user name stays in, that the keys keep the order of
    // the input and that the text ends with a line break.
    EXPECT_EQ(written, "{\n \"userName\": \"Ilvana\",\n \"trainingDays\": [\n  1,\n  3\n ],\n \"userFtp\": 245\n}\n");
    EXPECT_EQ(QDir(f.exportDir).entryList(QDir::Files), QStringList{u"tidewren-profil.json"_s}) << "no temporary file left";
}

TEST(ProfileExport, NothingWithoutAReadableStateObject) {
    // An absent state means no file is written at all. The second text breaks off inside an
    // object, and the third is valid JSON of the wrong kind.
    const struct {
        const char *name;
        std::optional<QByteArray> state;
    } cases[] = {{"no state file", std::nullopt}, {"not JSON", "{\"userName\":"}, {"an array", "[1,2]"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ExportFixture f;
        if (c.state)
            f.writeState(*c.state);
        EXPECT_EQ(exportProfile(f.stateFile, f.exportDir), std::nullopt);
        EXPECT_FALSE(QFileInfo::exists(f.exportDir + u"/tidewren-profil.json"_s));
    }
}

struct LocalDataFixture : ExportFixture {
    FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(7, 30))};
    Store store{std::nullopt};
    AppState state{store, clock, {}};
    Telemetry telemetry{state, clock, home.stateDir()};

    std::optional<QString> run(std::optional<QString> stateFile) {
        return QCoro::waitFor(exportLocalData(telemetry, std::move(stateFile), exportDir));
    }
    // The tester id set here reappears in the file name of the telemetry copy.
    void logSomething() {
        state.testerId.set(u"k7m2p9qa"_s);
        state.improveConsent.set(true);
        telemetry.logEvent(u"app_start"_s);
    }
};

TEST(LocalDataExport, NamesTheTelemetryCopyFirstThenTheProfile) {
    LocalDataFixture both;
    both.logSomething();
    both.writeState(R"({"userName":"Ilvana"})");
    const auto shown = both.run(both.stateFile);
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->endsWith(u"tidewren-testdaten-k7m2p9qa.txt"_s)) << shown->toStdString();
    // The returned path names only the telemetry copy, so the profile has to be looked up on disk.
    EXPECT_TRUE(QFileInfo::exists(both.exportDir + u"/tidewren-profil.json"_s)) << "the profile is written too";

    LocalDataFixture profileOnly;
    profileOnly.writeState(R"({"userName":"Ilvana"})");
    const auto profile = profileOnly.run(profileOnly.stateFile);
    ASSERT_TRUE(profile.has_value());
    EXPECT_TRUE(profile->endsWith(u"tidewren-profil.json"_s));

    LocalDataFixture telemetryOnly;
    telemetryOnly.logSomething();
    // Without a state file there is no profile to write, and the telemetry copy alone is enough
    // for a result.
    const auto copy = telemetryOnly.run(std::nullopt);
    ASSERT_TRUE(copy.has_value());
    EXPECT_TRUE(copy->endsWith(u".txt"_s));

    LocalDataFixture nothing;
    // A path at which no file exists gives the same result as no path.
    EXPECT_EQ(nothing.run(nothing.stateFile), std::nullopt);
    EXPECT_EQ(nothing.run(std::nullopt), std::nullopt);
}

} // namespace
} // namespace tw
