#include "ingest/gpx_route.h"
#include "routes/route_analysis.h"
#include "routes/route_estimate.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

// The header's estimate is the one the route's text gives: by length and climbing per kilometre.
TEST(EstimateFor, ByLengthAndClimbAsHoursAndMinutes) {
    struct Case {
        QString sport;
        double km, ascent;
        QString text;
    };
    const Case cases[] = {
        {u"Laufen"_s, 0.0, 0, u"0:00 h"_s},
        {u"Laufen"_s, 4.2, 0, u"0:25 h"_s},    // flat: 6 min/km, 25.2 min
        {u"Laufen"_s, 9.96, 0, u"1:00 h"_s},   // 59.76 min round to a full hour
        {u"Laufen"_s, 10, 200, u"1:18 h"_s},   // 20 m/km: 7.8 min/km
        {u"Laufen"_s, 10, 1000, u"1:30 h"_s},  // 100 m/km: held to 9 min/km
        {u"Rad"_s, 27.0, 0, u"1:00 h"_s},      // flat: 27 km/h
        {u"Rad"_s, 44.0, 400, u"2:00 h"_s},    // 9.1 m/km: 22 km/h
        {u"Rad"_s, 14.0, 1400, u"1:00 h"_s},   // 100 m/km: held to 14 km/h
        {u"Rennrad"_s, 27.0, 0, u"1:00 h"_s},  // every sport but running rides
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sport.toStdString() << ' ' << c.km << ' ' << c.ascent);
        ImportedRoute route;
        route.km = c.km;
        route.ascent = c.ascent;
        EXPECT_EQ(estimateFor(route, c.sport), c.text);
    }
}

// A 13.7-km route once read "1:22 h geschätzt" above "etwa 1:45 h" in its own text.
TEST(EstimateFor, TheHeaderAndTheTextOfARealRouteSayTheSame) {
    const QDir gpx(QStringLiteral(TIDEWREN_TEST_DATA "/gpx"));
    int compared = 0;
    for (const QString &file : gpx.entryList({u"*.gpx"_s}, QDir::Files)) {
        const auto route = readGpxRoute(gpx.filePath(file));
        if (!route)
            continue;
        for (const QString &sport : {u"Laufen"_s, u"Rad"_s}) {
            SCOPED_TRACE((file + u' ' + sport).toStdString());
            if (routeHours(*route, sport == u"Rad"_s) < 1)
                continue; // the text says minutes below an hour
            EXPECT_TRUE(analyzeRoute(*route, sport, {}).contains(u"etwa "_s + estimateFor(*route, sport)));
            ++compared;
        }
    }
    EXPECT_GE(compared, 3);
}

} // namespace
} // namespace tw
