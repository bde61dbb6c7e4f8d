#include "routes/route_estimate.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

TEST(EstimateFor, FixedSpeedPerSportAsHoursAndMinutes) {
    struct Case {
        QString sport;
        double km;
        QString text;
    };
    const Case cases[] = {
        {u"Laufen"_s, 0.0, u"0:00 h"_s},
        {u"Laufen"_s, 4.2, u"0:25 h"_s},   // 0.42 h = 25.2 min
        {u"Laufen"_s, 10.5, u"1:03 h"_s},  // 1.05 h
        {u"Laufen"_s, 9.96, u"1:00 h"_s},  // 0.996 h: 59.76 min round to 60, a full hour
        {u"Laufen"_s, 100.0, u"10:00 h"_s},
        {u"Rad"_s, 13.0, u"0:30 h"_s},     // 26 km/h
        {u"Rad"_s, 77.9, u"3:00 h"_s},     // 2.99615 h: 59.77 min round to 60
        {u"Rennrad"_s, 26.0, u"1:00 h"_s}, // every sport but running rides at 26 km/h
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sport.toStdString() << ' ' << c.km);
        ImportedRoute route;
        route.km = c.km;
        EXPECT_EQ(estimateFor(route, c.sport), c.text);
    }
}

} // namespace
} // namespace tw
