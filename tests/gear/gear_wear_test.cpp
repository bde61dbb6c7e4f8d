/*
 * Checks that the kilometres since a reset are the sum over the activities with the same sport key
 * that started strictly after it, by running one shared activity list against a table of resets.
 */
#include "gear/gear_wear.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

ImportedActivity activity(const char *sport, qint64 startMs, double km) {
    ImportedActivity a;
    a.sport = QString::fromUtf8(sport);
    a.startedAt = QDateTime::fromMSecsSinceEpoch(startMs);
    a.km = km;
    return a;
}

TEST(GearWear, CountsLaterActivitiesOfExactlyTheSport) {
    // The starts lie at 1'000 to 4'000 ms, so the resets in the table fall just before, exactly on
    // and just after a ride. With reset 999 both "rad" rides count: 10.5 + 20.0 = 30.5 km.
    const QList<ImportedActivity> activities{
        activity("rad", 1'000, 10.5), activity("rad", 2'000, 20.0), activity("laufen", 3'000, 5.0),
        activity("Rad", 4'000, 7.0),
    };
    struct Case {
        const char *sport;
        qint64 reset;
        double km;
    };
    const Case cases[] = {
        {"rad", 0, 30.5},      // never reset: every ride
        {"rad", 999, 30.5},
        {"rad", 1'000, 20.0},  // started in the reset's millisecond: not counted
        {"rad", 1'001, 20.0},
        {"rad", 2'000, 0.0},
        {"laufen", 0, 5.0},    // rides do not wear shoes
        {"Rad", 0, 7.0},       // sport keys compared exactly
        {"schwimmen", 0, 0.0},
    };
    for (const Case &c : cases) {
        WearPoint point;
        point.reset = c.reset;
        EXPECT_DOUBLE_EQ(kmSinceReset(point, QString::fromUtf8(c.sport), activities), c.km)
            << c.sport << " reset " << c.reset;
    }
}

} // namespace
} // namespace tw
