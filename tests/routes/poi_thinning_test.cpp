#include "routes/poi_thinning.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

RoutePoi at(const char *kind, double km, const char *name) {
    return {47.0, 11.0, QString::fromLatin1(kind), QString::fromLatin1(name), km};
}

// Water and shops by turns, all at one km, named by their place in the list: every one is kept.
QList<RoutePoi> byTurnsAtOneKm(int count) {
    QList<RoutePoi> pois;
    for (int i = 0; i < count; ++i)
        pois.append({47.0, 11.0, i % 2 ? u"shop"_s : u"water"_s, QString::number(i), 2.0});
    return pois;
}

QStringList names(const QList<RoutePoi> &pois) {
    QStringList out;
    for (const RoutePoi &poi : pois)
        out.append(poi.name);
    return out;
}

TEST(PoiThinning, SortedByKmThenRepeatsOfOnePlaceDropped) {
    struct Case {
        const char *what;
        QList<RoutePoi> pois;
        QStringList kept;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"two shops 0.3 km apart", {at("shop", 1.0, "A"), at("shop", 1.3, "B")}, {u"A"_s}},
        {"a water point between them",
         {at("shop", 1.0, "A"), at("water", 1.1, "W"), at("shop", 1.3, "B")},
         {u"A"_s, u"W"_s, u"B"_s}},
        {"fuel and shop are different kinds", {at("shop", 1.0, "A"), at("fuel", 1.1, "F")}, {u"A"_s, u"F"_s}},
        // 1.6 is 0.3 after the dropped 1.3 but 0.6 after 1.0, the last one kept.
        {"only the last kept point counts",
         {at("shop", 1.0, "A"), at("shop", 1.3, "B"), at("shop", 1.6, "C")},
         {u"A"_s, u"C"_s}},
        {"no chain through dropped points",
         {at("shop", 1.0, "A"), at("shop", 1.2, "B"), at("shop", 1.35, "C")},
         {u"A"_s}},
        // 0.65 − 0.25 is exactly 0.4 in binary too.
        {"0.4 km apart is another place", {at("shop", 0.25, "A"), at("shop", 0.65, "B")}, {u"A"_s, u"B"_s}},
        {"sorted first", {at("water", 5.0, "W"), at("shop", 1.0, "S"), at("fuel", 3.0, "F")},
         {u"S"_s, u"F"_s, u"W"_s}},
        {"sorting brings repeats together",
         {at("shop", 1.3, "B"), at("water", 4.0, "W"), at("shop", 1.0, "A")},
         {u"A"_s, u"W"_s}},
        {"equal km keep their order", {at("shop", 2.0, "X"), at("water", 2.0, "Y"), at("water", 2.0, "Z")},
         {u"X"_s, u"Y"_s}},
        // Enough for a sort that is not stable to move equal points around.
        {"equal km keep their order in a long list", byTurnsAtOneKm(40), names(byTurnsAtOneKm(40))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(names(sortedAndThinned(c.pois)), c.kept);
    }
}

} // namespace
} // namespace tw
