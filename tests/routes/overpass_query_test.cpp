/*
 * Compares the whole query text built for one chunk of samples, so a change to the filters,
 * radius, timeout or result limit shows up here.
 */
#include "routes/overpass_query.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

TEST(OverpassQuery, ChunkCoordinatesWithFiveDecimalsInBothParts) {
    // Covers rounding down (46.434981 to 46.43498), rounding up (0.123456 to 0.12346), padding
    // (11.0 to 11.00000) and negative values.
    const QList<RouteSample> chunk{{46.434981, 13.748273, 0.0}, {-33.8688, 151.2093, 1.0}, {0.123456, 11.0, 2.0}};
    const QString expected =
        uR"q([out:json][timeout:25];(node["amenity"~"^(drinking_water|fuel)$"](around:300,)q"
        uR"q(46.43498,13.74827,-33.86880,151.20930,0.12346,11.00000)q"
        uR"q();node["shop"~"^(supermarket|convenience|bakery|kiosk|beverages)$"](around:300,)q"
        uR"q(46.43498,13.74827,-33.86880,151.20930,0.12346,11.00000)q"
        uR"q(););out body 80;)q"_s;
    EXPECT_EQ(overpassQuery(chunk), expected);
}

} // namespace
} // namespace tw
