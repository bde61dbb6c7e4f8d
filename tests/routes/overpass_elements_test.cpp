/*
 * Checks how a JSON array of map elements becomes route points of interest with a kind, a German
 * label and a distance along the route. Each text goes through parseJson and poisFromElements
 * against one fixed out-and-back route, so the expected km is the km of one of its three samples.
 * The tests cover the choice of kind and name, elements that are dropped, the limit on how many
 * are read, and input that is no array.
 */
#include "routes/overpass_elements.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

// Out and back: the start and the turn-around's return share one spot.
const QList<RouteSample> outAndBack{{47.0, 11.0, 0.0}, {47.01, 11.0, 1.1}, {47.0, 11.0, 2.2}};

// The route is fixed here, so a result can only carry 0.0, 1.1 or 2.2 km.
QList<RoutePoi> read(const std::string &elements) { return poisFromElements(parseJson(elements), outAndBack); }

TEST(OverpassElements, KindNameAndPlaceOfEachElement) {
    struct Case {
        std::string element;
        // No value means that the element must be dropped without an error.
        std::optional<RoutePoi> poi;
    };
    // The km is taken over from the nearest sample, not interpolated: latitude 47.0099 lies just
    // short of the turn at 47.01 and still gets 1.1, as does 47.011 beyond it. Fuel wins over a
    // shop tag, an unhandled amenity such as cafe leaves the shop tag to decide, and an element
    // with a position but no tags falls back to "Supermarkt".
    const Case cases[] = {
        {R"({"type":"node","id":1,"lat":47.0099,"lon":11.0,"tags":{"amenity":"drinking_water"}})",
         RoutePoi{47.0099, 11.0, u"water"_s, u"Trinkwasserstelle"_s, 1.1}},
        // As near to the start as to the way back: the earlier sample counts.
        {R"({"lat":47.0,"lon":11.0,"tags":{"amenity":"drinking_water","name":"Dorfbrunnen"}})",
         RoutePoi{47.0, 11.0, u"water"_s, u"Dorfbrunnen"_s, 0.0}},
        {R"({"lat":47,"lon":11,"tags":{"amenity":"fuel"}})", RoutePoi{47.0, 11.0, u"fuel"_s, u"Tankstelle"_s, 0.0}},
        {R"({"lat":47.011,"lon":11.0,"tags":{"shop":"bakery"}})",
         RoutePoi{47.011, 11.0, u"shop"_s, u"Bäckerei"_s, 1.1}},
        {R"({"lat":47.011,"lon":11.0,"tags":{"shop":"bakery","name":"Bäckerei Ölz"}})",
         RoutePoi{47.011, 11.0, u"shop"_s, u"Bäckerei Ölz"_s, 1.1}},
        // An empty name tag would leave a blank label; the kind's name stands in.
        {R"({"lat":47.011,"lon":11.0,"tags":{"shop":"bakery","name":""}})",
         RoutePoi{47.011, 11.0, u"shop"_s, u"Bäckerei"_s, 1.1}},
        {R"({"lat":47.011,"lon":11.0,"tags":{"amenity":"drinking_water","name":" \t"}})",
         RoutePoi{47.011, 11.0, u"water"_s, u"Trinkwasserstelle"_s, 1.1}},
        {R"({"lat":47.011,"lon":11.0,"tags":{"amenity":"fuel","name":" Aral "}})",
         RoutePoi{47.011, 11.0, u"fuel"_s, u"Aral"_s, 1.1}},
        {R"({"lat":47.011,"lon":11.0,"tags":{"shop":"kiosk"}})", RoutePoi{47.011, 11.0, u"shop"_s, u"Kiosk"_s, 1.1}},
        {R"({"lat":47.011,"lon":11.0,"tags":{"shop":"beverages"}})",
         RoutePoi{47.011, 11.0, u"shop"_s, u"Getränkemarkt"_s, 1.1}},
        {R"({"lat":47.011,"lon":11.0,"tags":{"shop":"supermarket"}})",
         RoutePoi{47.011, 11.0, u"shop"_s, u"Supermarkt"_s, 1.1}},
        {R"({"lat":47.011,"lon":11.0,"tags":{"shop":"convenience"}})",
         RoutePoi{47.011, 11.0, u"shop"_s, u"Supermarkt"_s, 1.1}},
        {R"({"lat":47.011,"lon":11.0,"tags":{"amenity":"cafe","shop":"kiosk"}})",
         RoutePoi{47.011, 11.0, u"shop"_s, u"Kiosk"_s, 1.1}},
        {R"({"lat":47.011,"lon":11.0,"tags":{"amenity":"fuel","shop":"kiosk"}})",
         RoutePoi{47.011, 11.0, u"fuel"_s, u"Tankstelle"_s, 1.1}},
        {R"({"lat":47.011,"lon":11.0})", RoutePoi{47.011, 11.0, u"shop"_s, u"Supermarkt"_s, 1.1}},
        {R"({"lat":47.011,"lon":11.0,"tags":null})", RoutePoi{47.011, 11.0, u"shop"_s, u"Supermarkt"_s, 1.1}},
        // Without a position there is nothing to place.
        {R"({"lat":47.0,"tags":{"amenity":"drinking_water"}})", std::nullopt},
        {R"({"lon":11.0,"tags":{"amenity":"drinking_water"}})", std::nullopt},
        {R"({"lat":47.0,"lon":null})", std::nullopt},
        {R"({"lat":null,"lon":11.0})", std::nullopt},
        {R"({"lat":"47.0","lon":11.0})", std::nullopt},
        {R"(5)", std::nullopt},
        {R"("node")", std::nullopt},
        {R"(null)", std::nullopt},
        {R"([47.0,11.0])", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element);
        // The brackets are needed because a lone element, even a valid one, yields nothing.
        const QList<RoutePoi> pois = read("[" + c.element + "]");
        if (!c.poi) {
            EXPECT_TRUE(pois.isEmpty());
            continue;
        }
        // Stops here on a wrong count, since pois[0] on an empty list would be out of bounds.
        ASSERT_EQ(pois.size(), 1);
        EXPECT_EQ(pois[0], *c.poi);
    }
}

TEST(OverpassElements, OnlyTheFirst80ElementsAreRead) {
    const std::string shop = R"({"lat":47.011,"lon":11.0,"tags":{"shop":"kiosk"}})";
    const std::string water = R"({"lat":47.0,"lon":11.0,"tags":{"amenity":"drinking_water"}})";
    // Ends in a comma, so the cases below can append their 80th and 81st entries directly.
    std::string shops;
    for (int i = 0; i < 79; ++i)
        shops += shop + ",";
    struct Case {
        const char *what;
        std::string elements;
        qsizetype count;
        bool water;
    };
    // Water marks the position that matters. In the first case it is entry 80 and must come last;
    // reading one more would give 81 points ending in a shop. In the second the bare 7 is entry
    // 80, which pushes the water to 81 and leaves the 79 shops.
    const Case cases[] = {
        {"the 80th is read, the 81st not", "[" + shops + water + "," + shop + "]", 80, true},
        {"an entry that is no object still counts", "[" + shops + "7," + water + "]", 79, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QList<RoutePoi> pois = read(c.elements);
        EXPECT_EQ(pois.size(), c.count);
        // The emptiness test comes first because last() must not be called on an empty list.
        EXPECT_EQ(!pois.isEmpty() && pois.last().kind == u"water"_s, c.water);
    }
}

// The same object inside an array would give one point, so it is the missing array that empties
// the result.
TEST(OverpassElements, AnythingButAnArrayHoldsNone) {
    EXPECT_TRUE(read(R"({"lat":47.0,"lon":11.0})").isEmpty());
}

} // namespace
} // namespace tw
