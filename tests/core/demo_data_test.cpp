/*
 * Pins the built-in demo personas and the activity lists computed from them. Each test fetches a
 * persona through DemoData::of and checks either its stored fields or the result of activities(),
 * which is derived from the record's own sports list. The pace label is tested apart from any
 * persona, on a DemoActivity filled in by hand. Exact values are expected, so a change to the demo
 * data or its formulas has to be matched here.
 */
#include "core/demo/demo_data.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(DemoData, PersonaRecords) {
    const DemoData &joris = DemoData::of(DemoProfile::joris);
    const DemoData &ilvana = DemoData::of(DemoProfile::ilvana);
    EXPECT_EQ(joris.name, QStringLiteral("Joris"));
    EXPECT_EQ(joris.trainingDays, (QList<int>{2, 4, 5, 7}));
    EXPECT_EQ(joris.scoreDelta, -2);
    EXPECT_EQ(joris.goalLabel, QStringLiteral("Duathlon 10/40/5 · sub 2:45"));
    // The size is asserted, not just expected, because the next line indexes the list and must not
    // run on an empty one.
    ASSERT_EQ(joris.maintenance.size(), 1);
    EXPECT_FALSE(joris.maintenance[0].overdue);

    EXPECT_EQ(ilvana.name, QStringLiteral("Ilvana"));
    EXPECT_EQ(ilvana.trainingDays, (QList<int>{2, 3, 4, 5, 7}));
    EXPECT_EQ(ilvana.scoreDelta, 4);
    EXPECT_EQ(ilvana.raceLabel, QStringLiteral("Marathon (42,195 km)"));
    ASSERT_EQ(ilvana.maintenance.size(), 2);
    EXPECT_TRUE(ilvana.maintenance[0].overdue);
    EXPECT_FALSE(ilvana.maintenance[1].overdue);
}

TEST(DemoData, TwentyEightActivitiesSixtyFourDaysBack) {
    for (DemoProfile p : {DemoProfile::joris, DemoProfile::ilvana}) {
        const auto list = DemoData::of(p).activities();
        ASSERT_EQ(list.size(), 28);
        EXPECT_EQ(list.front().daysAgo, 1);
        EXPECT_EQ(list.back().daysAgo, 64);
        // Strictly greater: the newest activity comes first and no two share a day.
        for (qsizetype i = 1; i < list.size(); ++i)
            EXPECT_GT(list[i].daysAgo, list[i - 1].daysAgo);
    }
}

TEST(DemoData, SportsCycleInPersonaOrder) {
    const auto ilvana = DemoData::of(DemoProfile::ilvana).activities();
    const QStringList three{QStringLiteral("laufen"), QStringLiteral("rad"), QStringLiteral("schwimmen")};
    for (qsizetype i = 0; i < ilvana.size(); ++i)
        EXPECT_EQ(ilvana[i].sport, three[i % 3]) << i;
    const auto joris = DemoData::of(DemoProfile::joris).activities();
    // Modulo 2 reaches only the first two names, so this persona alternates laufen and rad and
    // never gets schwimmen.
    for (qsizetype i = 0; i < joris.size(); ++i)
        EXPECT_EQ(joris[i].sport, three[i % 2]) << i;
}

TEST(DemoData, FirstActivitiesMatchTheCoachingScheme) {
    struct Row {
        int daysAgo;
        const char *title;
        double km;
        int minutes, avgHr, load;
    };
    // The fourth row is the second run: same title as the first, but 8.5 km instead of 8.0, so the
    // figures depend on the position in the list and not on the sport alone.
    const Row expected[] = {
        {1, "Dauerlauf locker", 8.0, 44, 138, 42},
        {3, "Sweet-Spot 3 × 12 min", 44.0, 93, 154, 80},
        {5, "Technik & Grundlage", 2.8, 62, 132, 42},
        {8, "Dauerlauf locker", 8.5, 47, 139, 43},
    };
    const auto list = DemoData::of(DemoProfile::ilvana).activities();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].daysAgo, expected[i].daysAgo);
        EXPECT_EQ(list[i].title, QString::fromUtf8(expected[i].title));
        EXPECT_NEAR(list[i].km, expected[i].km, 1e-9);
        EXPECT_EQ(list[i].minutes, expected[i].minutes);
        EXPECT_EQ(list[i].avgHr, expected[i].avgHr);
        EXPECT_EQ(list[i].load, expected[i].load);
    }
    const auto joris = DemoData::of(DemoProfile::joris).activities();
    EXPECT_EQ(joris[0].title, QStringLiteral("Dauerlauf locker"));
    EXPECT_NEAR(joris[0].km, 8.0, 1e-9);
    EXPECT_EQ(joris[0].minutes, 49);
}

TEST(DemoData, UnknownSportsEndTheLoop) {
    // A copy, so that replacing the sports leaves the persona's own record unchanged for other
    // tests.
    DemoData only = DemoData::of(DemoProfile::joris);
    only.sports = {QStringLiteral("klettern")};
    EXPECT_TRUE(only.activities().isEmpty());
}

TEST(DemoActivityPaceLabel, Table) {
    struct Case {
        const char *sport;
        double km;
        int minutes;
        const char *label;
    };
    // A zero distance or duration gives a dash, as no pace exists. Otherwise 44 min over 8 km is
    // 2640 / 8 = 330 s, or 5:30, and 62 min over 28 hundreds of metres is 132.9 s, or 2:13.
    // Seconds must be rounded before they are split into minutes, or 299.7 s would read 4:60.
    const Case cases[] = {
        {"laufen", 0.0, 44, "—"},
        {"laufen", 8.0, 0, "—"},
        {"laufen", 8.0, 44, "5:30 /km"},
        {"laufen", 10.01, 50, "5:00 /km"}, // 299.7 s rounds up to 5:00
        {"rad", 44.0, 93, "28,4 km/h"},
        {"schwimmen", 2.8, 62, "2:13 /100 m"},
        {"yoga", 5.0, 30, "6:00 /km"}, // any other key is shown like a run
    };
    for (const auto &c : cases) {
        DemoActivity a;
        a.sport = QString::fromUtf8(c.sport);
        a.km = c.km;
        a.minutes = c.minutes;
        EXPECT_EQ(a.paceLabel(), QString::fromUtf8(c.label)) << c.sport << " " << c.km << " " << c.minutes;
    }
}

} // namespace
} // namespace tw
