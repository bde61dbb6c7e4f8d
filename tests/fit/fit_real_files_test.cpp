/*
 * Runs readFitActivity over the real FIT files in the test data folder and compares each result
 * with its entry in expected.json. One parameterised test is generated per entry, and a separate
 * test holds the list against the folder so that neither can drift. Further tests pin the reason
 * given for files that yield no activity, which sessions get run bests, and the texts of those
 * reasons.
 */
#include "core/json.h"
#include "support/temp_env.h"

#include "ingest/fit_activity.h"

#include <QDir>
#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

// One entry of tests/data/fit/expected.json.
struct Expectation {
    std::string file;
    // Sets how strict the comparison is: "either" also accepts a file that gives no activity,
    // "session" leaves the heart rate series out.
    std::string check; // exact, session or either
    // Null when the file must give no activity at all.
    Json activity;
};

// gtest finds this by argument-dependent lookup, so a failing case is reported by its file name.
void PrintTo(const Expectation &e, std::ostream *os) { *os << e.file; }

const QString fitDir = QStringLiteral(TIDEWREN_TEST_DATA "/fit");

// A list that does not parse to an array gives no entries; EveryFileHasAnExpectation then fails as
// soon as the folder holds a FIT file. A missing key throws from at().
std::vector<Expectation> expectations() {
    const Json all = parseJson(test::readAll(fitDir + QStringLiteral("/expected.json")).toStdString());
    std::vector<Expectation> out;
    if (all.is_array())
        for (const Json &e : all)
            out.push_back({e.at("file").get<std::string>(), e.at("check").get<std::string>(), e.at("activity")});
    return out;
}

class FitRealFile : public testing::TestWithParam<Expectation> {};

// The importer's own path: a file name on disk, read and decoded by readFitActivity.
TEST_P(FitRealFile, ImportsAsExpected) {
    const Expectation &e = GetParam();
    const auto a = readFitActivity(fitDir + u'/' + QString::fromStdString(e.file), QDateTime::currentDateTime());
    // Comes before the value checks, since a null entry has no fields to look up.
    if (e.activity.is_null()) {
        EXPECT_FALSE(a) << "expected nothing";
        return;
    }
    // Without an activity there is nothing left to compare, and reading through a would be
    // invalid.
    if (!a) {
        EXPECT_EQ(e.check, "either") << "expected an activity";
        return;
    }
    const Json &x = e.activity;
    EXPECT_EQ(a->source.toStdString(), x.at("source").get<std::string>());
    EXPECT_EQ(a->sport.toStdString(), x.at("sport").get<std::string>());
    EXPECT_EQ(a->startedAt.toMSecsSinceEpoch(), x.at("startedAt").get<qint64>());
    EXPECT_EQ(a->minutes, x.at("minutes").get<int>());
    EXPECT_NEAR(a->km, x.at("km").get<double>(), 1e-9);
    EXPECT_EQ(a->avgHr, x.at("avgHr").get<int>());
    EXPECT_EQ(a->avgWatts, x.at("avgWatts").get<int>());
    // The entry itself must not carry a series, or it would look checked although it is not.
    if (e.check == "session") {
        EXPECT_FALSE(x.contains("hrSeries"));
        return;
    }
    // An "exact" entry without hrSeries makes at() throw and so fails; an "either" entry is
    // compared only if it has one.
    if (e.check == "exact" || x.contains("hrSeries")) {
        const auto series = x.at("hrSeries").get<std::vector<int>>();
        EXPECT_EQ(std::vector<int>(a->hrSeries.begin(), a->hrSeries.end()), series);
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, FitRealFile, testing::ValuesIn(expectations()),
                         [](const testing::TestParamInfo<Expectation> &info) {
                             // gtest allows only letters, digits and underscores in these names
                             // and wants them unique: garmin-fenix-5-run.fit becomes
                             // garmin_fenix_5_run_fit. Two files that differ only in punctuation
                             // would collide.
                             std::string name = info.param.file;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(FitRealFiles, EveryFileHasAnExpectation) {
    const auto all = expectations();
    const QStringList files = QDir(fitDir).entryList(QDir::Files);
    qsizetype fitFiles = 0;
    for (const QString &f : files) {
        // Lower-cased first, so that nametest.FIT counts too.
        if (!f.toLower().endsWith(QStringLiteral(".fit")))
            continue;
        ++fitFiles;
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const Expectation &e) { return e.file == f.toStdString(); }))
            << f.toStdString();
    }
    // Each file on disk has an entry by now, so equal counts also rule out duplicates and entries
    // whose file is gone.
    EXPECT_EQ(static_cast<qsizetype>(all.size()), fitFiles);
}

// Why each real file without an activity is left out, as the feed and the companion tell it.
// Reasons checked against the official SDK: no session message, a session under 60 s
// (13.7 s and 56.9 s), or a decoding error (CRC, end of stream, a header that is not FIT).
TEST(FitRealFiles, FilesLeftOutSayWhy) {
    const struct {
        const char *file;
        ImportSkipReason reason;
    } cases[] = {
        {"Settings.fit", ImportSkipReason::noSession},
        {"MonitoringFile.fit", ImportSkipReason::noSession},
        {"WorkoutIndividualSteps.fit", ImportSkipReason::noSession},
        {"WeightScaleSingleUser.fit", ImportSkipReason::noSession},
        {"DeveloperData.fit", ImportSkipReason::noSession},
        {"nametest.FIT", ImportSkipReason::noSession},
        {"Activity.fit", ImportSkipReason::tooShort},
        {"garmin-fenix-5-run.fit", ImportSkipReason::tooShort},
        {"activity-filecrc.fit", ImportSkipReason::broken},
        {"activity-unexpected-eof.fit", ImportSkipReason::broken},
        {"activity-settings-corruptheader.fit", ImportSkipReason::broken},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const ActivityRead read = readFitActivity(fitDir + u'/' + QLatin1String(c.file), QDateTime::currentDateTime());
        // Fatal because a skip reason only makes sense for a read that failed.
        ASSERT_FALSE(read);
        EXPECT_EQ(read.skipReason(), c.reason);
    }
}

// The multisport file's first session is "generic": 25 km in 196 minutes, kept as a run, but its
// 10 km in 1:17:18 is no run's best time.
TEST(FitRealFiles, OnlyARunningSessionGivesRunBests) {
    const QDateTime now = QDateTime::currentDateTime();
    const auto multisport = readFitActivity(fitDir + u"/activity-large-fenxi2-multisport.fit"_s, now);
    ASSERT_TRUE(multisport);
    EXPECT_EQ(multisport->sport, u"laufen"_s);
    EXPECT_TRUE(multisport->bests.isEmpty());
    const auto run = readFitActivity(fitDir + u"/activity-small-fenix2-run.fit"_s, now);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->bests.seconds[0], 247);
}

TEST(FitRealFiles, EveryReasonHasItsOwnGermanText) {
    // Listed by hand: a new reason is covered only once it is added here.
    const ImportSkipReason all[] = {ImportSkipReason::notActivityFile, ImportSkipReason::unreadable,
                                    ImportSkipReason::tooLarge,        ImportSkipReason::broken,
                                    ImportSkipReason::noSession,       ImportSkipReason::tooShort};
    QSet<QString> texts;
    for (ImportSkipReason reason : all)
        texts.insert(importSkipReasonText(reason));
    // The set drops duplicates, so two reasons sharing a text would leave five instead of six.
    EXPECT_EQ(texts.size(), std::size(all));
    // A single empty text would still pass the count above.
    EXPECT_FALSE(texts.contains(QString()));
    EXPECT_EQ(importSkipReasonText(ImportSkipReason::tooShort), QStringLiteral("Training kürzer als eine Minute"));
}

} // namespace
} // namespace tw
