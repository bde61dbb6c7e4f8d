/*
 * Checks the JSON form of gear in both directions, for single items and for whole lists. Reading
 * forgives members that are missing or null, except for ids, and refuses values of the wrong type.
 * A refusal comes back as nullopt and covers the whole value, even if only one point or one item
 * in it is bad.
 */
#include "gear/gear_json.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

std::optional<GearItem> read(const char *text) { return gearItemFromJson(parseJson(text)); }

TEST(GearJson, WritesKeysInOrder) {
    const GearItem item{QStringLiteral("a1"), QStringLiteral("Rennrad"), QStringLiteral("rad"),
                        {{QStringLiteral("p1"), QStringLiteral("Kette ölen"), 300, 1767225600000}}};
    // Compared as text, since a comparison of parsed objects could miss a change in key order.
    EXPECT_EQ(dumpCompact(gearItemToJson(item)),
              R"({"id":"a1","n":"Rennrad","s":"rad","p":[{"id":"p1","n":"Kette ölen","i":300,"r":1767225600000}]})");
}

TEST(GearJson, MissingOrNullMembersTakeDefaults) {
    const auto item = read(R"({"id":"a","n":null,"p":[{"id":"b","r":null}]})");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->id, QStringLiteral("a"));
    EXPECT_EQ(item->name, QStringLiteral("Ausrüstung"));
    EXPECT_EQ(item->sport, QStringLiteral("rad")); // no "s": a bike
    ASSERT_EQ(item->points.size(), 1);
    EXPECT_EQ(item->points[0].name, QStringLiteral("Wartung"));
    EXPECT_EQ(item->points[0].interval, 500);
    EXPECT_EQ(item->points[0].reset, 0);

    // Without "p" the item is still valid and simply has no points.
    const auto bare = read(R"({"id":"c"})");
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->points.isEmpty());
}

TEST(GearJson, NumbersAreTruncated) {
    struct Case {
        const char *text;
        qint64 interval;
        qint64 reset;
    };
    // Fractions are cut towards zero, so 249.9 gives 249 and -0.5 gives 0. Values beyond the
    // 64-bit range stop at its limits; a plain cast of such a double would be undefined behaviour.
    const Case cases[] = {
        {R"({"id":"a","p":[{"id":"b","i":249.9,"r":1767225600000.7}]})", 249, 1767225600000},
        {R"({"id":"a","p":[{"id":"b","i":-0.5,"r":12}]})", 0, 12},
        {R"({"id":"a","p":[{"id":"b","i":1e300,"r":-1e300}]})", std::numeric_limits<qint64>::max(),
         std::numeric_limits<qint64>::min()},
    };
    for (const Case &c : cases) {
        const auto item = read(c.text);
        ASSERT_TRUE(item) << c.text;
        ASSERT_EQ(item->points.size(), 1) << c.text;
        EXPECT_EQ(item->points[0].interval, c.interval) << c.text;
        EXPECT_EQ(item->points[0].reset, c.reset) << c.text;
    }
}

TEST(GearJson, RejectsWhatIsNoItem) {
    // An id has no default, so a missing or null one is refused, for points as well as items.
    // Numbers given as strings, such as "500", are not converted.
    const char *cases[] = {
        R"([])",
        R"("a")",
        R"({"n":"Rad"})",
        R"({"id":7})",
        R"({"id":null})",
        R"({"id":"a","n":3})",
        R"({"id":"a","s":true})",
        R"({"id":"a","p":{}})",
        R"({"id":"a","p":[1]})",
        R"({"id":"a","p":[{"n":"Kette"}]})",
        R"({"id":"a","p":[{"id":"b","i":"500"}]})",
    };
    for (const char *text : cases)
        EXPECT_FALSE(read(text)) << text;
}

TEST(GearJson, ListRoundTripKeepsOrder) {
    // The ids are deliberately out of alphabetical order, z before a and q9 before q1, so sorting
    // on either way would show.
    const QList<GearItem> items{
        {QStringLiteral("z"), QStringLiteral("Schuh"), QStringLiteral("laufen"),
         {{QStringLiteral("p2"), QStringLiteral("Wechseln"), 800, 5}}},
        {QStringLiteral("a"), QStringLiteral("Rad"), QStringLiteral("rad"),
         {{QStringLiteral("q9"), QStringLiteral("Kette"), 300, 1}, {QStringLiteral("q1"), QStringLiteral("Reifen"), 3000, 2}}},
    };
    EXPECT_EQ(gearFromJson(gearToJson(items)), items);
    // The first item is valid, yet it must not be returned alone.
    EXPECT_FALSE(gearFromJson(parseJson(R"([{"id":"a"},{"id":1}])")));
    EXPECT_FALSE(gearFromJson(parseJson(R"({"id":"a"})")));
}

} // namespace
} // namespace tw
