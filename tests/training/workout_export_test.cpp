/*
 * Follows a planned day from its texts to the FIT and ZWO files made from it. parseScheme reads
 * repetitions out of the detail, steps turns the day into timed steps, and buildWorkoutFit and
 * buildZwo write those steps out as bytes or XML. exportWorkoutFiles puts the results into a
 * folder, with a ZWO only for bike days. The tests go in that order, and later ones use the
 * earlier functions as their reference, so a failure near the top can explain others further down.
 */
#include "training/day_decisions.h"
#include "training/workout_export.h"
#include "training/workout_steps.h"

#include "fit/decoder.h"
#include "platform/paths.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace tw {
namespace {

using namespace Qt::StringLiterals;
using fit::Intensity;
using T = WorkoutType;

// The day number is fixed at 3, which the short-version test uses as its lookup key. An empty
// detail means that the day states neither a scheme nor minutes.
PlannedDay dayOf(T type, const QString &title, const QString &detail = {}) {
    return {.day = 3, .title = title, .detail = detail, .type = type};
}

// Metres count as 0.27 s each, so 800 m is 216 s, held between 30 and 1800 s; their rest is two
// thirds of the work, held between 45 and 300 s. Minutes become seconds without that limit, and
// their rest is half the work, held between 60 and 360 s: 10 min gives 300 s, while 15 min would
// give 450 s and gets 360 s. A rest written in the text is not read: "20 s Pause" still yields 45
// s.
TEST(ParseScheme, RepetitionsWorkAndRest) {
    // Repetitions from 1 to 30 are accepted; 0 and 31 are refused, not clamped, and so are
    // absurdly large numbers. Comma and point both work as the decimal sign, but the sign between
    // the numbers has to be ×, not the letter x, and "km" or "mal" does not pass for metres.
    const struct {
        QString text;
        std::optional<IntervalScheme> expected;
    } table[] = {
        {u"6 × 800 m · Zone 4 · inkl. Ein-/Auslaufen"_s, IntervalScheme{6, 216, 144}},
        {u"3 × 10 min an der Schwelle"_s, IntervalScheme{3, 600, 300}},
        {u"2 × 15 min an der Schwelle"_s, IntervalScheme{2, 900, 360}},           // rest clamps down
        {u"8 × 1 min zügig / 2 min ganz locker — spielerisch"_s, IntervalScheme{8, 60, 60}}, // rest clamps up
        {u"8 × 100 m an der CSS-Pace · 20 s Pause"_s, IntervalScheme{8, 30, 45}}, // both clamp up
        {u"1 × 10000 m"_s, IntervalScheme{1, 1800, 300}},                        // both clamp down
        {u"4 × 1,5 min"_s, IntervalScheme{4, 90, 60}},
        {u"4 × 2.5 min"_s, IntervalScheme{4, 150, 75}},
        {u"1 × 0.125 min"_s, IntervalScheme{1, 8, 60}},                          // 7.5 s rounds up
        {u"5×400m"_s, IntervalScheme{5, 108, 72}},
        {u"2 × 150 m"_s, IntervalScheme{2, 41, 45}},                              // 40.5 s rounds up
        {u"30 × 1 min"_s, IntervalScheme{30, 60, 60}},
        {u"2 × 15 min, dann 3 × 10 min"_s, IntervalScheme{2, 900, 360}},         // the first one counts
        {u"20 min am Stück etwas zügiger als locker"_s, std::nullopt},
        {u"31 × 1 min"_s, std::nullopt},
        {u"0 × 5 min"_s, std::nullopt},
        {u"99999999999 × 5 min"_s, std::nullopt},
        {u"3 × 99999999 min"_s, std::nullopt},
        {u"3 x 10 min"_s, std::nullopt},
        {u"2 × 10 km"_s, std::nullopt},
        {u"3 × 5 mal"_s, std::nullopt},
        {u""_s, std::nullopt},
    };
    for (const auto &row : table)
        EXPECT_EQ(parseScheme(row.text), row.expected) << row.text.toStdString();
}

TEST(WorkoutSteps, FollowTheDayType) {
    // A step is its name, seconds, zone and intensity. Rest days share these easy 50 minutes with
    // base days, so even they yield something to export.
    const QList<Step> easy50{{u"Zone 2 locker"_s, 3000, 2, Intensity::active}};
    const struct {
        T type;
        QList<Step> expected;
    } table[] = {
        {T::long_,
         {{u"Locker einrollen"_s, 600, 1, Intensity::warmup},
          {u"Hauptteil Zone 2"_s, 8100, 2, Intensity::active},
          {u"Ausrollen"_s, 300, 1, Intensity::cooldown}}},
        {T::brick,
         {{u"Rad locker einrollen"_s, 600, 2, Intensity::warmup},
          {u"Rad Zone 2"_s, 2700, 2, Intensity::active},
          {u"Wechsel + Lauf flott"_s, 900, 3, Intensity::active}}},
        {T::rest, easy50},
        {T::base, easy50},
        {T::strength, {{u"Zone 2 locker"_s, 2100, 2, Intensity::active}}},
    };
    // The detail holds a valid scheme, which these day types have to ignore. It states no minutes,
    // so the lengths are the defaults: 150 min for long_, 70 for brick, 50 for rest and base, 35
    // for strength.
    for (const auto &row : table)
        EXPECT_EQ(steps(dayOf(row.type, u"Tag"_s, u"6 × 800 m"_s)), row.expected)
            << workoutTypeName(row.type).toStdString();
}

// Builds the expected list: 15 min in, a numbered pair of work and pause for each repetition, 10
// min out. The last repetition has its pause too, so n repetitions make 2n + 2 steps.
QList<Step> qualitySteps(int repetitions, int work, int rest) {
    QList<Step> list{{u"Einlaufen"_s, 900, 2, Intensity::warmup}};
    for (int i = 1; i <= repetitions; ++i) {
        list.append({u"Intervall "_s + QString::number(i), work, 4, Intensity::interval});
        list.append({u"Pause "_s + QString::number(i), rest, 1, Intensity::recovery});
    }
    list.append({u"Auslaufen"_s, 600, 1, Intensity::cooldown});
    return list;
}

TEST(WorkoutSteps, QualityDaysRepeatTheSchemeOfTheDetail) {
    const auto intervals = steps(dayOf(T::quality, u"Intervalle"_s, u"6 × 800 m · Zone 4 · inkl. Ein-/Auslaufen"_s));
    // 2 × 6 + 2 steps: 1500 s of warm-up and cool-down around 6 × 360 s, 3660 s in all.
    EXPECT_EQ(intervals.size(), 14);
    EXPECT_EQ(intervals, qualitySteps(6, 216, 144));
    EXPECT_EQ(steps(dayOf(T::quality, u"Tempolauf"_s, u"3 × 10 min an der Schwelle"_s)), qualitySteps(3, 600, 300));
    // Without a usable scheme: six pairs of 3 and 2 minutes.
    for (const QString &detail : {u"20 min am Stück etwas zügiger als locker"_s, u"31 × 1 min"_s, u"0 × 5 min"_s})
        EXPECT_EQ(steps(dayOf(T::quality, u"Tempo"_s, detail)), qualitySteps(6, 180, 120)) << detail.toStdString();
}

int totalSeconds(const QList<Step> &list) {
    int total = 0;
    for (const Step &step : list)
        total += step.seconds;
    return total;
}

TEST(WorkoutSteps, LastTheMinutesTheDayStates) {
    // Stated minutes replace the default length: 210 min has to add up to 12600 s, though a long_
    // day without them lasts 9000 s. The sum is compared exactly, so no second may be lost to
    // rounding when the steps are fitted.
    const struct {
        PlannedDay day;
        int seconds;
    } table[] = {
        {dayOf(T::base, u"Dauerlauf locker"_s, u"43 min · Zone 2"_s), 43 * 60},
        {dayOf(T::long_, u"Lange Ausfahrt"_s, u"Rad 210 min · Zone 2"_s), 210 * 60},
        {dayOf(T::long_, u"Langer Lauf"_s, u"25 min locker"_s), 25 * 60}, // too short for its frame: one step
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.day.detail.toStdString());
        const QList<Step> list = steps(row.day);
        EXPECT_EQ(totalSeconds(list), row.seconds);
        // The sum alone would still match if one step were zero or negative and another made up
        // for it.
        for (const Step &step : list)
            EXPECT_GT(step.seconds, 0);
    }
    // The usual 600 s in and 300 s out would leave only 10 of the 25 minutes for the main part.
    EXPECT_EQ(steps(dayOf(T::long_, u"Langer Lauf"_s, u"25 min locker"_s)).size(), 1);
}

// "Keine Zeit": the file of a short version keeps the session's steps and never outlasts it.
TEST(WorkoutSteps, AShortVersionFitsItsMinutesAndKeepsItsShape) {
    const PlannedDay days[] = {
        dayOf(T::base, u"Dauerlauf locker"_s, u"43 min · Zone 2"_s),
        dayOf(T::long_, u"Langer Lauf"_s, u"150 min locker"_s),
        dayOf(T::quality, u"Intervalle"_s, u"6 × 800 m · Zone 4 · inkl. Ein-/Auslaufen"_s),
        dayOf(T::quality, u"Tempolauf"_s, u"3 × 10 min an der Schwelle"_s),
        dayOf(T::brick, u"Koppeln"_s, u"Rad 60 min Zone 2 + Lauf 15 min flott"_s),
    };
    for (const PlannedDay &day : days) {
        SCOPED_TRACE(day.detail.toStdString());
        // The override is looked up by day number, so it has to stand under the same day that was
        // skipped.
        const PlannedDay shortened = overridesAfterSkip({}, day, SkipReason::noTime, {}).value(day.day);
        const QList<Step> full = steps(day), cut = steps(shortened);
        // An upper limit, not an exact match: the steps may add up to less than the stated
        // minutes. The check after it makes sure that something was in fact cut.
        EXPECT_LE(totalSeconds(cut), plannedMinutes(shortened) * 60);
        EXPECT_LT(totalSeconds(cut), totalSeconds(full));
        // The loop indexes both lists, so their sizes have to agree. It also means that no
        // repetition is dropped: six intervals get shorter, not fewer.
        ASSERT_EQ(cut.size(), full.size());
        for (int i = 0; i < cut.size(); ++i) {
            EXPECT_EQ(cut[i].name, full[i].name);
            EXPECT_EQ(cut[i].intensity, full[i].intensity);
            EXPECT_GT(cut[i].seconds, 0);
        }
    }
}

// A brick day counts whatever its title; the other days need a telling word there, in these rows
// "Rad" or "Ausfahrt". The type rest does not rule a day out, so a ride marked "Erledigt" is still
// one. The answer decides whether the export writes a ZWO.
TEST(WorkoutSteps, BikeDaysByTitleOrBrick) {
    const struct {
        PlannedDay day;
        bool bike;
    } table[] = {
        {dayOf(T::long_, u"Lange Ausfahrt"_s), true},
        {dayOf(T::base, u"Rad locker"_s), true},
        {dayOf(T::rest, u"Erledigt: Lange Ausfahrt"_s), true},
        {dayOf(T::brick, u"Koppeltraining"_s), true},
        {dayOf(T::base, u"Grundlagenfahrt"_s), false},
        {dayOf(T::base, u"Spinning am rad"_s), false}, // case-sensitive
        {dayOf(T::long_, u"Langer Lauf"_s), false},
    };
    for (const auto &row : table)
        EXPECT_EQ(isBike(row.day), row.bike) << row.day.title.toStdString();
}

TEST(WorkoutFileStem, KeepsLettersDigitsUmlautsAndTurnsSpacesIntoDashes) {
    // Each space becomes a dash and dropped signs leave nothing behind, so "Kraft & Stabi" loses
    // the & and keeps two dashes in a row. A hyphen of the title is dropped as well, and so is é,
    // although umlauts and ß stay. Titles that differ only in dropped signs therefore share a stem
    // and, on export, a file name.
    const std::pair<QString, QString> table[] = {
        {u"Lange Ausfahrt"_s, u"Lange-Ausfahrt"_s},
        {u"Kraft & Stabi"_s, u"Kraft--Stabi"_s},
        {u"Schwimmen · Intervalle"_s, u"Schwimmen--Intervalle"_s},
        {u"Erledigt: Über-Fuß_2 (é)"_s, u"Erledigt-ÜberFuß_2-"_s},
        {u""_s, u""_s},
    };
    for (const auto &[title, stem] : table)
        EXPECT_EQ(workoutFileStem(title), stem) << title.toStdString();
}

// Compares the whole text, so indentation, element order and the final line break count. Zone 1 is
// written as 0.55 and zone 2 as 0.68.
TEST(BuildZwo, WritesTheStepsAsSteadyStates) {
    EXPECT_EQ(buildZwo(dayOf(T::long_, u"Lange Ausfahrt"_s)),
              u"<workout_file>\n"
              "  <author>TIDEWREN</author>\n"
              "  <name>TIDEWREN Lange Ausfahrt</name>\n"
              "  <sportType>bike</sportType>\n"
              "  <workout>\n"
              "    <SteadyState Duration=\"600\" Power=\"0.55\"/>\n"
              "    <SteadyState Duration=\"8100\" Power=\"0.68\"/>\n"
              "    <SteadyState Duration=\"300\" Power=\"0.55\"/>\n"
              "  </workout>\n"
              "</workout_file>\n"_s);
}

// Every zone's power, and any title, parse back as well-formed XML with the title unchanged.
TEST(BuildZwo, IsWellFormedForAnyTitle) {
    const PlannedDay days[] = {
        dayOf(T::quality, u"Rad-Intervalle"_s, u"5 × 4 min"_s),
        dayOf(T::brick, u"Koppel <Rad> & \"Lauf\" 'kurz'"_s),
        dayOf(T::rest, u"Erledigt: Ausfahrt & Kaffee"_s),
    };
    // Powers of the first three steps of each day, by zone: 3 gives 0.83 and 4 gives 0.98. The
    // rest day has a single step, so its empty entries are not compared.
    const char *expectedPowers[][3] = {{"0.68", "0.98", "0.55"}, {"0.68", "0.68", "0.83"}, {"0.68", "", ""}};
    for (std::size_t d = 0; d < std::size(days); ++d) {
        const PlannedDay &day = days[d];
        SCOPED_TRACE(day.title.toStdString());
        const QByteArray text = buildZwo(day).toUtf8();
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(text.constData(), std::size_t(text.size())));
        const pugi::xml_node root = doc.child("workout_file");
        // child_value returns the text with entities resolved, so angle brackets, & and quotes
        // have to come back as they were typed.
        EXPECT_EQ(QString::fromUtf8(root.child_value("name")), u"TIDEWREN "_s + day.title);
        EXPECT_STREQ(root.child_value("author"), "TIDEWREN");
        EXPECT_STREQ(root.child_value("sportType"), "bike");
        const QList<Step> expected = steps(day);
        int i = 0;
        for (const pugi::xml_node state : root.child("workout").children("SteadyState")) {
            // Surplus states would index past the expected steps, so the test stops here first;
            // missing ones show up in the count after the loop.
            ASSERT_LT(i, expected.size());
            EXPECT_EQ(state.attribute("Duration").as_int(), expected[i].seconds);
            if (i < 3) {
                EXPECT_STREQ(state.attribute("Power").value(), expectedPowers[d][i]);
            }
            ++i;
        }
        EXPECT_EQ(i, expected.size());
    }
}

TEST(BuildWorkoutFit, CountsWholeSecondsSinceTheFitEpochAndStoresMilliseconds) {
    // 1000.999 s after the FIT epoch: the time truncates.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(631'065'600'000LL + 1'000'999, Qt::UTC);
    // 1,000,999 ms past the epoch has to be stored as 1000 s; rounding would give 1001.
    const QByteArray bytes = buildWorkoutFit(dayOf(T::long_, u"Langer Lauf"_s), now);
    // The positions in this array are the indexes passed to value() below: 0 for the creation
    // time, 1 for the step duration. Reordering it without changing the callback would read the
    // wrong field.
    const std::array requested{fit::fileId::timeCreated, fit::workoutStep::durationValue};
    std::optional<double> created;
    QList<double> durations;
    // Only a view of bytes, which therefore has to outlive the decoding.
    const std::span data(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
    const bool ok = fit::decode(data, requested, [&](const fit::Message &m) {
        if (m.number() == fit::mesg::fileId)
            created = m.value(0);
        else if (m.number() == fit::mesg::workoutStep)
            durations.append(*m.value(1));
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(created, 1000.0);
    // The decoder hands durations back in seconds, so they compare directly with the default steps
    // of a long_ day.
    EXPECT_EQ(durations, (QList<double>{600, 8100, 300}));
}

class ExportWorkoutFiles : public ::testing::Test {
protected:
    QString path(const QString &name) const { return platform::joinPath(dir_, name); }

    // Has to stay above dir_: members are initialised in the order of their declaration, and dir_
    // asks home_ for its path.
    test::TempHome home_;
    QString dir_ = platform::joinPath(home_.path(), u"Documents/TIDEWREN-Export"_s);
    // Taken once per test, so the exported file and the later call of buildWorkoutFit share one
    // creation time and can be compared byte by byte.
    QDateTime now_ = QDateTime::currentDateTime();
};

TEST_F(ExportWorkoutFiles, WritesFitAndForBikeDaysZwo) {
    const struct {
        PlannedDay day;
        QStringList names;
    } table[] = {
        {dayOf(T::long_, u"Lange Ausfahrt"_s), {u"TIDEWREN-Lange-Ausfahrt.fit"_s, u"TIDEWREN-Lange-Ausfahrt.zwo"_s}},
        {dayOf(T::rest, u"Erledigt: Lange Ausfahrt"_s),
         {u"TIDEWREN-Erledigt-Lange-Ausfahrt.fit"_s, u"TIDEWREN-Erledigt-Lange-Ausfahrt.zwo"_s}},
        {dayOf(T::quality, u"Intervalle"_s, u"6 × 800 m · Zone 4 · inkl. Ein-/Auslaufen"_s),
         {u"TIDEWREN-Intervalle.fit"_s}},
        {dayOf(T::base, u"Grundlagenfahrt"_s), {u"TIDEWREN-Grundlagenfahrt.fit"_s}},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.day.title.toStdString());
        const WorkoutExport result = exportWorkoutFiles(row.day, dir_, now_);
        EXPECT_EQ(result.error, std::nullopt);
        QStringList expected;
        for (const QString &name : row.names)
            expected.append(path(name));
        // The order counts too: first the FIT file, then the ZWO if the day has one.
        EXPECT_EQ(result.written, expected);
        EXPECT_EQ(test::readAll(expected[0]), buildWorkoutFit(row.day, now_));
        if (expected.size() > 1) {
            EXPECT_EQ(test::readAll(expected[1]), buildZwo(row.day).toUtf8());
        }
    }
}

TEST_F(ExportWorkoutFiles, ReplacesFilesOfTheSameName) {
    const PlannedDay day = dayOf(T::long_, u"Lange Ausfahrt"_s);
    ASSERT_TRUE(QDir().mkpath(dir_));
    // The old 10,000 bytes are far longer than the new file, so writing over them without
    // truncating would leave a tail of x and fail the comparison.
    test::writeAll(path(u"TIDEWREN-Lange-Ausfahrt.zwo"_s), QByteArray(10'000, 'x'));
    EXPECT_EQ(exportWorkoutFiles(day, dir_, now_).error, std::nullopt);
    EXPECT_EQ(test::readAll(path(u"TIDEWREN-Lange-Ausfahrt.zwo"_s)), buildZwo(day).toUtf8());
}

TEST_F(ExportWorkoutFiles, FailsWhenTheFolderCannotBeCreated) {
    ASSERT_TRUE(QDir().mkpath(home_.path() + u"/Documents"_s));
    // A plain file under the folder's name keeps the folder from being created. Its parent has to
    // exist before this write, hence the mkpath above.
    test::writeAll(dir_, "a file where the folder belongs");
    const WorkoutExport result = exportWorkoutFiles(dayOf(T::long_, u"Lange Ausfahrt"_s), dir_, now_);
    EXPECT_EQ(result.error, u"Export fehlgeschlagen — Ordner prüfen."_s);
    EXPECT_TRUE(result.written.isEmpty());
}

TEST_F(ExportWorkoutFiles, KeepsTheFitFileWhenTheZwoFails) {
    // mkpath creates dir_ on the way, so the FIT file can still be written and only the ZWO fails.
    ASSERT_TRUE(QDir().mkpath(path(u"TIDEWREN-Lange-Ausfahrt.zwo"_s))); // a folder in the file's place
    const WorkoutExport result = exportWorkoutFiles(dayOf(T::long_, u"Lange Ausfahrt"_s), dir_, now_);
    EXPECT_EQ(result.error, u"Export fehlgeschlagen — Ordner prüfen."_s);
    // A failure halfway reports the error and still lists what was written; the FIT file is not
    // taken back.
    EXPECT_EQ(result.written, QStringList{path(u"TIDEWREN-Lange-Ausfahrt.fit"_s)});
    EXPECT_TRUE(QFile::exists(path(u"TIDEWREN-Lange-Ausfahrt.fit"_s)));
}

} // namespace
} // namespace tw
