#include "core/geo_distance.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(Distance, HaversineOnASphereOf6371Km) {
    struct Case {
        double lat1, lon1, lat2, lon2;
        double km;
    };
    // One degree of a great circle is 6371 × π / 180 = 111.19492664455873 km, half the
    // circumference 6371 × π = 20015.086796020572 km; along the 60th parallel one degree of
    // longitude is 12742 × asin(cos 60° × sin 0.5°) = 55.59693407114086 km.
    const Case cases[] = {
        {47.0, 11.0, 47.0, 11.0, 0.0},
        {0.0, 0.0, 1.0, 0.0, 111.19492664455873},
        {0.0, 0.0, 0.0, 1.0, 111.19492664455873},
        {60.0, 0.0, 60.0, 1.0, 55.59693407114086},
        {0.0, 0.0, 0.0, 180.0, 20015.086796020572},
        {90.0, 0.0, -90.0, 0.0, 20015.086796020572},
        {0.0, -179.5, 0.0, 179.5, 111.19492664455873}, // across the date line
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat1 << ',' << c.lon1 << " → " << c.lat2 << ',' << c.lon2);
        EXPECT_NEAR(dist(c.lat1, c.lon1, c.lat2, c.lon2), c.km, 1e-9);
        EXPECT_NEAR(dist(c.lat2, c.lon2, c.lat1, c.lon1), c.km, 1e-9);
    }
}

} // namespace
} // namespace tw
