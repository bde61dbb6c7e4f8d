/*
 * Has the written FIT files read by a second, independent implementation and compares the outcome
 * with the plan. plannerWorkouts() collects the distinct days the planner yields over a grid of
 * settings, readBySdk() writes one file per day and has them read through Node, and
 * expectReading() holds each reading against what steps() and isBike() say about the day. Readings
 * are matched to days by index alone, so the order must be kept from the list of days through the
 * files to the results.
 */
#include "training/planner.h"
#include "training/workout_export.h"
#include "training/workout_steps.h"

#include "fit/workout_file.h"
#include "support/node_oracle.h"
#include "support/temp_env.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTimeZone>

#include "day_sets.h"

#include <gtest/gtest.h>

// The FIT workout files we write, read by the official FIT SDK for JavaScript.
namespace tw {
namespace {

using namespace Qt::StringLiterals;

// A fixed creation time: 2026-03-01 06:30:15.750 UTC.
const QDateTime created = QDateTime(QDate(2026, 3, 1), QTime(6, 30, 15, 750), Qt::UTC);
// Both numbers are Unix seconds, first the creation time and then the FIT epoch; the difference is
// 1,141,281,015. The 750 ms are left out because the file holds whole seconds.
constexpr std::int64_t createdFitSeconds = 1'772'346'615 - 631'065'600;

using test::daysOf;

// Every distinct workout the planner writes: all day sets, sports (demo personas included),
// goals, longest runs, additional sports and weeks of each core variant and week parity.
QList<PlannedDay> plannerWorkouts() {
    // The three fields vary together. The persona is varied in the two rows without a sport, and
    // the second discipline in the Duathlon rows.
    struct Profile {
        std::optional<QString> sport;
        DemoProfile persona;
        QString duathlonSecond;
    };
    const Profile profiles[] = {
        {std::nullopt, DemoProfile::joris, u"Rad"_s},    {std::nullopt, DemoProfile::ilvana, u"Rad"_s},
        {u"Laufen"_s, DemoProfile::ilvana, u"Rad"_s},    {u"Rennrad"_s, DemoProfile::ilvana, u"Rad"_s},
        {u"Triathlon"_s, DemoProfile::ilvana, u"Rad"_s}, {u"Duathlon"_s, DemoProfile::ilvana, u"Rad"_s},
        {u"Duathlon"_s, DemoProfile::ilvana, u"Schwimmen"_s},
    };
    const std::optional<QString> goals[] = {std::nullopt,          u"Marathon (42,195 km)"_s, u"Halbmarathon"_s,
                                            u"10 km"_s,            u"Granfondo"_s,            u"100 km"_s,
                                            u"Langdistanz"_s,      u"Mitteldistanz 70.3"_s};
    // 5, 20 and 100 km fall on both sides of the 8 km limit for runners and the 50 km limit for
    // cyclists. The empty value brings in the defaults.
    const std::optional<double> longest[] = {std::nullopt, 5.0, 20.0, 100.0};
    const QStringList extras[] = {{}, {u"Schwimmen"_s, u"Rennrad"_s, u"Laufen"_s, u"Yoga"_s}};

    QList<PlannedDay> workouts;
    // Used for the lookup only. The list beside it keeps the order of first appearance, which a
    // QSet does not.
    QSet<QString> seen;
    // Seven bits for seven weekdays, so 0 to 127 covers every set of training days, the empty one
    // included. With 7 profiles, 8 goals, 4 distances, 2 lists of extras and 4 weeks this makes
    // 229,376 generated weeks, which is why repeats are filtered out before any file is written.
    for (int mask = 0; mask < 128; ++mask)
        for (const Profile &profile : profiles)
            for (const auto &goal : goals)
                for (const auto &run : longest)
                    for (const QStringList &extra : extras)
                        for (const int week : {0, 3, 6, 9}) {
                            const Week days = generateWeek({.trainingDays = daysOf(mask),
                                                            .persona = profile.persona,
                                                            .duathlonSecond = profile.duathlonSecond,
                                                            .extraSports = extra,
                                                            .goal = goal,
                                                            .longestRun = run,
                                                            .sport = profile.sport,
                                                            .week = week});
                            for (const PlannedDay &day : days) {
                                // The weekday is left out of the key, so the same workout on
                                // another day is not collected again. The line breaks keep the
                                // three parts apart, so different splits of the same letters do
                                // not collide.
                                const QString key = workoutTypeName(day.type) + u'\n' + day.title + u'\n' + day.detail;
                                if (!seen.contains(key)) {
                                    seen.insert(key);
                                    workouts.append(day);
                                }
                            }
                        }
    return workouts;
}

// The profile's name of each intensity, independent of the numbers we store.
std::string intensityName(fit::Intensity intensity) {
    // Without a default branch, compilers can warn when the enum gains a value that is not handled
    // here. A value outside the enum ends at the empty string below.
    switch (intensity) {
    case fit::Intensity::active:
        return "active";
    case fit::Intensity::rest:
        return "rest";
    case fit::Intensity::warmup:
        return "warmup";
    case fit::Intensity::cooldown:
        return "cooldown";
    case fit::Intensity::recovery:
        return "recovery";
    case fit::Intensity::interval:
        return "interval";
    }
    return {};
}

void expectReading(const Json &sdk, const PlannedDay &day) {
    // One test runs through all workouts, so each failure has to say which one it belongs to.
    SCOPED_TRACE(toStd(workoutTypeName(day.type) + u" · "_s + day.title + u" · "_s + day.detail));
    EXPECT_TRUE(sdk.at("integrity").get<bool>());
    EXPECT_TRUE(sdk.at("errors").empty()) << sdk.at("errors").dump();
    // Whole objects are compared, so an additional field fails just like a wrong one. The
    // one-element arrays also demand exactly one file id and one workout message per file.
    const Json fileId{{"type", 5},
                      {"manufacturer", 255},
                      {"product", 0},
                      {"timeCreated", createdFitSeconds},
                      {"serialNumber", 1'380'537'416}};
    EXPECT_EQ(sdk.at("fileIds"), Json::array({fileId}));
    const QList<Step> meant = steps(day);
    const Json workout{{"wktName", toStd(u"TIDEWREN "_s + day.title)},
                       {"sport", isBike(day) ? 2 : 1},
                       {"numValidSteps", meant.size()}};
    EXPECT_EQ(sdk.at("workouts"), Json::array({workout}));
    const Json &read = sdk.at("steps");
    // Leaves only this function, so after a wrong number of steps the caller still goes on to the
    // next day.
    ASSERT_EQ(read.size(), std::size_t(meant.size()));
    for (qsizetype i = 0; i < meant.size(); ++i) {
        // The duration is expected in seconds, so the SDK has already scaled the stored
        // milliseconds back.
        const Json step{{"wktStepName", toStd(meant[i].name)},
                        {"intensity", intensityName(meant[i].intensity)},
                        {"durationType", 0},
                        {"durationTime", meant[i].seconds},
                        {"targetType", 1},
                        {"targetHrZone", meant[i].zone}};
        EXPECT_EQ(read[i], step) << "step " << i;
    }
}

// Writes each day's FIT file and has the SDK read them all in one run.
std::optional<Json> readBySdk(const QList<PlannedDay> &days, const QTemporaryDir &dir) {
    QStringList files;
    for (qsizetype i = 0; i < days.size(); ++i) {
        // Named by index, so days with the same title do not overwrite each other.
        files.append(dir.filePath(QString::number(i) + u".fit"_s));
        test::writeAll(files.last(), buildWorkoutFit(days[i], created));
    }
    return test::runNodeOracle(QStringLiteral(TIDEWREN_WORKOUT_ORACLE), files);
}

TEST(WorkoutSdkCrossCheck, EveryPlannedWorkoutReadsAsMeant) {
    QList<PlannedDay> days = plannerWorkouts();
    // Every type, and a quality scheme in each form, must be among them.
    for (const WorkoutType type : allWorkoutTypes)
        EXPECT_TRUE(std::any_of(days.begin(), days.end(), [&](const PlannedDay &d) { return d.type == type; }))
            << toStd(workoutTypeName(type));
    // Titles an override or the future can bring.
    days.append({1, u"Erledigt: Lange Ausfahrt"_s, {}, WorkoutType::rest});
    // 30 is the highest repetition count parseScheme accepts and gives 2 × 30 + 2 = 62 steps. Each
    // interval lasts 150 s, with 75 s of rest.
    days.append({2, u"Koppel <Rad> & \"Lauf\""_s, u"30 × 2,5 min"_s, WorkoutType::quality});

    // Deletes its folder when it goes out of scope, so it has to outlive the SDK run.
    QTemporaryDir dir;
    const auto readings = readBySdk(days, dir);
    ASSERT_TRUE(readings);
    // Fatal, because pairing readings with days by index makes no sense if the counts differ.
    ASSERT_EQ(readings->size(), std::size_t(days.size()));
    for (qsizetype i = 0; i < days.size(); ++i)
        expectReading(readings->at(i), days[i]);
}

// A FIT string holds 254 bytes and its terminating zero; longer names are cut at a character.
TEST(WorkoutSdkCrossCheck, LongNamesAreCutBetweenCharacters) {
    // With the prefix the name would take 409 bytes. The space left after the prefix is an odd
    // number of bytes, so a cut that ignored character boundaries would split an ä in half.
    const PlannedDay day{1, QString(200, u'ä'), {}, WorkoutType::base};
    QTemporaryDir dir;
    const auto readings = readBySdk({day}, dir);
    ASSERT_TRUE(readings);
    ASSERT_EQ(readings->size(), 1u);
    // Shortening the name must leave the file's lengths and checksum consistent.
    EXPECT_TRUE(readings->at(0).at("integrity").get<bool>());
    // "TIDEWREN " is 9 bytes; 122 two-byte characters fill 244 of the remaining 245.
    EXPECT_EQ(readings->at(0).at("workouts")[0].at("wktName"), toStd(u"TIDEWREN "_s + QString(122, u'ä')));
}

} // namespace
} // namespace tw
