/*
 * Checks how imported activities, workout types and plan overrides are turned into compact JSON
 * and back. Reading is lenient where a default exists and strict where a value has the wrong kind,
 * and a failed read is reported as an absent result. The member names and their order are compared
 * as text, because data written earlier has to remain readable.
 */
#include "core/records/imported_activity.h"
#include "core/records/planned_day.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

// Leaves avgWatts and hrSeries at their defaults, which matches what fromJson() can deliver. The
// start is built from epoch milliseconds.
ImportedActivity activity(QString source, QString sport, qint64 startMs, int minutes, double km, int avgHr) {
    ImportedActivity a;
    a.source = std::move(source);
    a.sport = std::move(sport);
    a.startedAt = QDateTime::fromMSecsSinceEpoch(startMs);
    a.minutes = minutes;
    a.km = km;
    a.avgHr = avgHr;
    return a;
}

TEST(ImportedActivityTest, ShortFormHasItsMembersInOrderAndKmAsAReal) {
    ImportedActivity a = activity(u"Lauf.fit"_s, u"rad"_s, 1767225600123, 45, 10.0, 140);
    a.avgWatts = 210;
    a.hrSeries = {120, 140};
    // The distance stays 10.0 and not 10, so it reads back as a real, and the start keeps its
    // milliseconds.
    EXPECT_EQ(dumpCompact(a.toJson()), R"({"f":"Lauf.fit","s":"rad","t":1767225600123,"m":45,"k":10.0,"h":140})");

    // Watts and the series are not part of the short form.
    a.avgWatts = 0;
    a.hrSeries = {}; // not clear(): Qt 6.4 compares a cleared list with memcmp on a null pointer
    // Equality covers the whole record, so the round trip can match only after the fields missing
    // from the JSON are back at their defaults.
    EXPECT_EQ(ImportedActivity::fromJson(parseJson(dumpCompact(a.toJson()))), a);
}

TEST(ImportedActivityTest, FromJsonFillsDefaultsAndDropsFractions) {
    struct Case {
        const char *name;
        const char *json;
        ImportedActivity expected;
    };
    // A minute count of 1e12 does not fit an int, and converting such a double directly is
    // undefined in C++. The expected result is the largest int.
    const int intMax = std::numeric_limits<int>::max();
    // Everything but the start has a default: Manuell, laufen, 30 minutes, 0 km and heart rate 0.
    // Fractions are cut and not rounded, so 139.6 becomes 139 and -1000.9 becomes -1000.
    const Case cases[] = {
        {"only t", R"({"t":1000})", activity(u"Manuell"_s, u"laufen"_s, 1000, 30, 0.0, 0)},
        {"nulls mean defaults", R"({"f":null,"s":null,"t":1000,"m":null,"k":null,"h":null})",
         activity(u"Manuell"_s, u"laufen"_s, 1000, 30, 0.0, 0)},
        {"fractions dropped", R"({"t":1000.9,"m":45.9,"k":10,"h":139.6})",
         activity(u"Manuell"_s, u"laufen"_s, 1000, 45, 10.0, 139)},
        {"negative fractions toward zero", R"({"t":-1000.9,"m":-1.5})",
         activity(u"Manuell"_s, u"laufen"_s, -1000, -1, 0.0, 0)},
        {"too many minutes saturate", R"({"t":0,"m":1e12})", activity(u"Manuell"_s, u"laufen"_s, 0, intMax, 0.0, 0)},
        {"all members", R"({"f":"Polar-Konto","s":"schwimmen","t":1767225600000,"m":60,"k":2.5,"h":130})",
         activity(u"Polar-Konto"_s, u"schwimmen"_s, 1767225600000, 60, 2.5, 130)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = ImportedActivity::fromJson(parseJson(c.json));
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, c.expected);
        // Checked separately because QDateTime equality compares the moment in time and would
        // accept the same start in UTC.
        EXPECT_EQ(parsed->startedAt.timeSpec(), Qt::LocalTime);
    }
}

TEST(ImportedActivityTest, FromJsonFailsOnAMissingStartOrAWrongKind) {
    // A default replaces a missing or null member, not one of the wrong kind. The start has no
    // default, and 1e300 fails although it is a number, since no date can hold it.
    const std::pair<const char *, const char *> cases[] = {
        {"no t", R"({"f":"x"})"},
        {"null t", R"({"t":null})"},
        {"t as text", R"({"t":"1000"})"},
        {"t beyond any date", R"({"t":1e300})"},
        {"f not text", R"({"t":1,"f":5})"},
        {"s not text", R"({"t":1,"s":true})"},
        {"m not a number", R"({"t":1,"m":"30"})"},
        {"k not a number", R"({"t":1,"k":"10"})"},
        {"h not a number", R"({"t":1,"h":[1]})"},
        {"not an object", R"([1000])"},
    };
    for (const auto &[name, json] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ImportedActivity::fromJson(parseJson(json)));
    }
}

TEST(ImportedActivityTest, ListConvertsOnlyWhenEveryElementDoes) {
    const auto empty = activitiesFromJson(parseJson("[]"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());

    const auto two = activitiesFromJson(parseJson(R"([{"t":2000},{"t":1000,"s":"rad"}])"));
    ASSERT_TRUE(two);
    ASSERT_EQ(two->size(), 2);
    // The ride starts earlier but stays second, so the list is not sorted by ascending start.
    EXPECT_EQ(two->at(1).sport, u"rad"_s);

    // One bad element rejects the whole list, so a caller cannot mistake a shortened list for a
    // complete one. Text that does not parse has to end in the same absent result.
    for (const char *broken : {R"([{"t":1000},{"f":"x"}])", R"([{"t":1000},3])", R"({"t":1000})", "[{"}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(activitiesFromJson(parseJson(broken)));
    }
}

TEST(WorkoutTypeTest, NamesRoundTripAndUnknownNamesAreAbsent) {
    // Parallel to allWorkoutTypes: a new type needs its name at the same position, or the index
    // below runs past this list.
    const QStringList names{u"rest"_s, u"base"_s, u"quality"_s, u"long"_s, u"strength"_s, u"brick"_s};
    for (std::size_t i = 0; i < allWorkoutTypes.size(); ++i) {
        EXPECT_EQ(workoutTypeName(allWorkoutTypes[i]), names[qsizetype(i)]);
        EXPECT_EQ(workoutTypeFromName(names[qsizetype(i)]), allWorkoutTypes[i]);
    }
    // The lookup is case-sensitive, so "Long" is unknown although "long" exists.
    EXPECT_EQ(workoutTypeFromName(u"Long"_s), std::nullopt);
    EXPECT_EQ(workoutTypeFromName(QString()), std::nullopt);
}

TEST(PlanOverridesTest, WrittenWithDecimalKeysInDayOrder) {
    QMap<int, PlannedDay> overrides;
    // Day 3 goes in first, yet day 1 is written first, because QMap iterates in key order. The day
    // number is stored as the member name alone and has to be restored from it on reading.
    overrides.insert(3, {3, u"Erledigt"_s, u"50 min · Zone 2"_s, WorkoutType::rest});
    overrides.insert(1, {1, u"Long Run"_s, u"2 h"_s, WorkoutType::long_});
    EXPECT_EQ(overridesToJson(overrides).dump(),
              R"({"1":{"t":"Long Run","d":"2 h","ty":"long"},"3":{"t":"Erledigt","d":"50 min · Zone 2","ty":"rest"}})");
    EXPECT_EQ(overridesFromJson(overridesToJson(overrides)), overrides);
}

// Only the workout type is forgiving: missing, unknown or of the wrong kind, it becomes base. A
// day without a usable number, title or detail makes the whole read fail.
TEST(PlanOverridesTest, ReadBackFallsBackToBaseButFailsOnBrokenDays) {
    struct Case {
        const char *name;
        const char *json;
        // Absent means the read failed, which is different from the empty map that an empty object
        // gives.
        std::optional<QMap<int, PlannedDay>> expected;
    };
    const QMap<int, PlannedDay> baseOnFriday{{5, {5, u"T"_s, u"D"_s, WorkoutType::base}}};
    const Case cases[] = {
        {"empty", "{}", QMap<int, PlannedDay>{}},
        {"unknown type", R"({"5":{"t":"T","d":"D","ty":"Tempo"}})", baseOnFriday},
        {"missing type", R"({"5":{"t":"T","d":"D"}})", baseOnFriday},
        {"type not text", R"({"5":{"t":"T","d":"D","ty":2}})", baseOnFriday},
        {"name not a number", R"({"Fr":{"t":"T","d":"D","ty":"base"}})", std::nullopt},
        {"missing title", R"({"5":{"d":"D","ty":"base"}})", std::nullopt},
        {"detail not text", R"({"5":{"t":"T","d":1,"ty":"base"}})", std::nullopt},
        {"day not an object", R"({"5":"base"})", std::nullopt},
        {"not an object", R"([{"t":"T","d":"D"}])", std::nullopt},
        {"not JSON", "{", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(overridesFromJson(parseJson(c.json)), c.expected);
    }
}

} // namespace
} // namespace tw
