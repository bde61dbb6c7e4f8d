#include "core/json.h"
#include "support/node_oracle.h"

#include "inspect_run.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// The best efforts and the form curve that tidewren-inspect prints, against bests_oracle.mjs, which
// reads the FIT files with the official SDK and works both out from their definitions. Both sides
// take local days in the same zone.
namespace tw {
namespace {

using namespace Qt::StringLiterals;

const QString zone = u"Europe/Berlin"_s;

std::optional<std::vector<Json>> inspect(const QStringList &arguments) {
    const test::InspectRun run = test::runInspect(arguments, test::environmentInZone(zone));
    if (run.exitCode != 0) {
        ADD_FAILURE() << "tidewren-inspect " << arguments.join(u' ').toStdString() << ": " << run.err.toStdString();
        return std::nullopt;
    }
    return test::jsonLines(run.out);
}

std::optional<Json> oracle(const QStringList &arguments) {
    return test::runNodeOracle(QStringLiteral(TIDEWREN_BESTS_ORACLE), arguments);
}

QStringList realActivityFiles() {
    QStringList files;
    for (const char *folder : {"fit", "tcx"}) {
        const QDir dir(QStringLiteral(TIDEWREN_TEST_DATA) + u'/' + QLatin1String(folder));
        for (const QString &name : dir.entryList({u"*.fit"_s, u"*.FIT"_s, u"*.tcx"_s}, QDir::Files, QDir::Name))
            files << dir.filePath(name);
    }
    return files;
}

// The oracle's bests of `files`, and those of the files it could read; files the SDK reports an
// error in are named in a note and left out.
struct OracleBests {
    QStringList readable;
    std::vector<Json> readings;
};

std::optional<OracleBests> oracleBests(const QStringList &files) {
    const auto readings = oracle(QStringList{u"bests"_s} + files);
    if (!readings)
        return std::nullopt;
    EXPECT_EQ(readings->size(), std::size_t(files.size()));
    OracleBests result;
    for (std::size_t i = 0; i < readings->size() && i < std::size_t(files.size()); ++i) {
        const Json &reading = readings->at(i);
        if (reading.contains("skipped")) {
            std::cout << "[ note ] the SDK cannot read " << reading.at("file").get<std::string>() << " ("
                      << reading.at("skipped").get<std::string>() << "); left out\n";
            continue;
        }
        result.readable << files[qsizetype(i)];
        result.readings.push_back(reading);
    }
    return result;
}

// The same keys with the same values: whole seconds and watts to a tenth, both exact.
void expectSameBests(const Json &ours, const Json &theirs) {
    const std::string file = theirs.at("file").get<std::string>();
    SCOPED_TRACE(file);
    EXPECT_EQ(ours.at("file"), theirs.at("file"));
    EXPECT_EQ(ours.at("sport"), theirs.at("sport"));
    if (theirs.at("bests").is_null() || ours.at("bests").is_null()) {
        EXPECT_EQ(ours.at("bests").is_null(), theirs.at("bests").is_null()) << ours.dump();
        return;
    }
    for (const char *kind : {"distance", "power"}) {
        const Json &a = ours.at("bests").at(kind);
        const Json &b = theirs.at("bests").at(kind);
        EXPECT_EQ(a.size(), b.size()) << kind << ": ours " << a.dump() << ", by definition " << b.dump();
        for (const auto &[key, value] : b.items()) {
            if (!a.contains(key)) {
                ADD_FAILURE() << kind << " " << key << " missing; by definition " << value.dump();
                continue;
            }
            EXPECT_EQ(a.at(key).get<double>(), value.get<double>()) << kind << " " << key;
        }
    }
}

void expectSameBests(const QStringList &files) {
    const auto theirs = oracleBests(files);
    ASSERT_TRUE(theirs);
    const auto ours = inspect(QStringList{u"bests"_s} + theirs->readable);
    ASSERT_TRUE(ours);
    ASSERT_EQ(ours->size(), theirs->readings.size());
    for (std::size_t i = 0; i < ours->size(); ++i)
        expectSameBests(ours->at(i), theirs->readings[i]);
}

bool near(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)}); }

// The same days, each value within a billionth; at most a few mismatches are shown.
void expectSameCurve(const QStringList &files, const QStringList &untilFlag) {
    SCOPED_TRACE(untilFlag.join(u' ').toStdString());
    const auto ours = inspect(QStringList{u"form"_s} + untilFlag + files);
    const auto theirs = oracle(QStringList{u"form"_s, u"--tz"_s, zone} + untilFlag + files);
    ASSERT_TRUE(ours && theirs);
    ASSERT_EQ(ours->size(), theirs->size());
    ASSERT_FALSE(ours->empty());
    int shown = 0;
    for (std::size_t i = 0; i < ours->size() && shown < 5; ++i) {
        const Json &a = ours->at(i);
        const Json &b = theirs->at(i);
        bool same = a.at("date") == b.at("date");
        for (const char *key : {"load", "fitness", "fatigue", "form", "ramp"})
            same = same && near(a.at(key).get<double>(), b.at(key).get<double>());
        if (!same) {
            ADD_FAILURE() << "day " << i << ": ours " << a.dump() << "\nby definition " << b.dump();
            ++shown;
        }
    }
}

// Files written by the oracle: rides with holes, faults and half tenths, runs with exact
// kilometres and sub-second times, local days after midnight, one run recorded twice.
struct Crafted {
    QTemporaryDir dir;
    QStringList files;
};

std::unique_ptr<Crafted> craftedFiles() {
    auto crafted = std::make_unique<Crafted>();
    const auto names = oracle({u"write"_s, crafted->dir.path()});
    if (!names)
        return nullptr;
    for (const Json &name : *names)
        crafted->files << crafted->dir.filePath(QString::fromStdString(name.get<std::string>()));
    return crafted;
}

TEST(BestsCrossCheck, RealFilesAgreeWithTheDefinition) {
    const auto theirs = oracleBests(realActivityFiles());
    ASSERT_TRUE(theirs);
    // Enough for the comparison to mean something: runs with best times and a ride with power.
    const auto has = [&](const char *kind) {
        return std::any_of(theirs->readings.begin(), theirs->readings.end(), [&](const Json &r) {
            return r.at("bests").is_object() && !r.at("bests").at(kind).empty();
        });
    };
    EXPECT_TRUE(has("distance"));
    EXPECT_TRUE(has("power"));
    expectSameBests(theirs->readable);
}

TEST(BestsCrossCheck, CraftedRidesAndRunsAgreeWithTheDefinition) {
    const auto crafted = craftedFiles();
    ASSERT_TRUE(crafted);
    expectSameBests(crafted->files);
}

TEST(FormCrossCheck, RealFilesGiveTheCurveOfTheirSessions) {
    const auto theirs = oracleBests(realActivityFiles());
    ASSERT_TRUE(theirs);
    const QStringList files = theirs->readable;
    // The two TCX files are one run, with and without heart rate: the first given is kept.
    QStringList tcxFirst = files.filter(u".tcx"_s);
    std::reverse(tcxFirst.begin(), tcxFirst.end());
    for (const QString &file : files)
        if (!file.endsWith(u".tcx"_s))
            tcxFirst << file;
    const struct {
        QStringList files;
        QStringList until;
    } cases[] = {
        {files, {}},
        {files, {u"--until"_s, u"2014-06-30"_s}}, // cut within the series
        {files, {u"--until"_s, u"2018-02-28"_s}}, // on past the last activity
        {tcxFirst, {}},
    };
    for (const auto &c : cases)
        expectSameCurve(c.files, c.until);
}

TEST(FormCrossCheck, CraftedFilesAroundMidnightAndTwiceRecorded) {
    const auto crafted = craftedFiles();
    ASSERT_TRUE(crafted);
    expectSameCurve(crafted->files, {});
    QStringList reversed = crafted->files;
    std::reverse(reversed.begin(), reversed.end());
    expectSameCurve(reversed, {u"--until"_s, u"2024-03-31"_s});
}

} // namespace
} // namespace tw
