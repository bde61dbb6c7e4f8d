/*
 * Tests the functions that change the user's gear list, and the presets a new item starts with.
 * Each edit case runs on a fresh AppState with two items, then looks at three things: the list in
 * memory, the number of notifications, and the list decoded again from the store. The preset tests
 * need no state; they compare names, intervals and order with fixed tables.
 */
#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "gear/gear_edits.h"
#include "gear/gear_json.h"
#include "gear/gear_presets.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

// Member order matters: state is built from store and clock, and the subscription needs both state
// and notified, so each is declared after what it uses and destroyed before it. The listener
// captures this, so an object must stay where it was created.
struct GearState {
    Store store{std::nullopt};
    FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(8, 0))};
    AppState state{store, clock, {}};
    int notified = 0;
    Subscription counting = state.userGear.listen([this](const auto &) { ++notified; });

    // The bike's p1 and p2 and the shoe's p1 all start with reset 5, so a changed reset stands
    // out.
    GearState() {
        // Two items with the same point id, so every edit must keep to its own item.
        state.userGear.set(makeShared<QList<GearItem>>(QList<GearItem>{
            {u"b1"_s, u"Rennrad"_s, u"rad"_s, {{u"p1"_s, u"Kette ölen"_s, 250, 5}, {u"p2"_s, u"Reifen"_s, 4000, 5}}},
            {u"s1"_s, u"Pegasus"_s, u"laufen"_s, {{u"p1"_s, u"Laufschuhe wechseln"_s, 700, 5}}}}));
        // Filling the list may itself notify; the tests count only what comes after.
        notified = 0;
    }
    const QList<GearItem> &gear() const { return *state.userGear.get(); }
    // What the next start would read.
    QList<GearItem> stored() const {
        // Nothing stored, or text that cannot be decoded, gives an empty list. No case in the
        // table below ends with an empty list, so an edit that was not saved cannot pass as equal.
        return gearFromJson(parseJson(toStd(store.getString(u"userGear"_s).value_or(QString())))).value_or(QList<GearItem>{});
    }
};

TEST(GearEdits, EachChangeIsStoredAndHeardOnce) {
    // Each check also looks at a neighbour where there is one to disturb: resetting s1's p1 must
    // leave b1's p1 at 5, and a new interval for p2 must leave p1 at 250.
    const struct {
        const char *name;
        std::function<void(AppState &)> edit;
        std::function<void(const QList<GearItem> &)> check;
    } cases[] = {
        {"remove item with all its points", [](AppState &s) { removeGearItem(s, u"b1"_s); },
         [](const QList<GearItem> &g) {
             ASSERT_EQ(g.size(), 1);
             EXPECT_EQ(g[0].id, u"s1"_s);
             EXPECT_EQ(g[0].points.size(), 1);
         }},
        {"remove one point of one item", [](AppState &s) { removeWearPoint(s, u"b1"_s, u"p1"_s); },
         [](const QList<GearItem> &g) {
             ASSERT_EQ(g[0].points.size(), 1);
             EXPECT_EQ(g[0].points[0].id, u"p2"_s);
             EXPECT_EQ(g[1].points.size(), 1); // same point id, other item
         }},
        {"reset", [](AppState &s) { resetWearPoint(s, u"s1"_s, u"p1"_s, 1'800'000'000'000); },
         [](const QList<GearItem> &g) {
             EXPECT_EQ(g[1].points[0].reset, 1'800'000'000'000);
             EXPECT_EQ(g[0].points[0].reset, 5);
         }},
        {"interval", [](AppState &s) { setWearInterval(s, u"b1"_s, u"p2"_s, 3500); },
         [](const QList<GearItem> &g) {
             EXPECT_EQ(g[0].points[1].interval, 3500);
             EXPECT_EQ(g[0].points[0].interval, 250);
         }},
        {"add point", [](AppState &s) { addWearPoint(s, u"s1"_s, {u"p9"_s, u"Einlagen"_s, 300, 7}); },
         [](const QList<GearItem> &g) {
             ASSERT_EQ(g[1].points.size(), 2);
             EXPECT_EQ(g[1].points[1], (WearPoint{u"p9"_s, u"Einlagen"_s, 300, 7}));
         }},
        {"add item at the end", [](AppState &s) { addGearItem(s, {u"b2"_s, u"Gravel"_s, u"rad"_s, {}}); },
         [](const QList<GearItem> &g) {
             ASSERT_EQ(g.size(), 3);
             EXPECT_EQ(g[2].name, u"Gravel"_s);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that no edit sees the result of the one before and the
        // count starts at zero.
        GearState s;
        c.edit(s.state);
        // Exactly one: a edit that set the list twice would wake every listener twice.
        EXPECT_EQ(s.notified, 1);
        c.check(s.gear());
        // Compares whole items after a trip through JSON, so a field lost in writing or reading
        // shows up too.
        EXPECT_EQ(s.stored(), s.gear());
    }
}

TEST(GearEdits, UnknownIdsChangeNothing) {
    GearState s;
    const QList<GearItem> before = s.gear();
    // Three ways to miss: an unknown item, an unknown point in a known item, and a point id that
    // exists but under an unknown item. The last would change something if points were looked up
    // by their id alone.
    removeGearItem(s.state, u"x"_s);
    removeWearPoint(s.state, u"b1"_s, u"x"_s);
    setWearInterval(s.state, u"x"_s, u"p1"_s, 10);
    EXPECT_EQ(s.gear(), before);
}

TEST(GearPresets, NewItemsGetTheirSportsPointsAllResetNow) {
    const qint64 now = 1'781'600'000'000;
    // The chain care picks the first point of a bike, oiled at 250 or waxed at 400. For a running
    // shoe it has no effect, which is why the last case passes waxed.
    const struct {
        QString sport;
        ChainCare chain;
        QList<std::pair<QString, qint64>> points;
    } cases[] = {
        {u"rad"_s, ChainCare::oiled,
         {{u"Kette ölen"_s, 250}, {u"Kette tauschen"_s, 3000}, {u"Ritzel/Kassette"_s, 8000}, {u"Reifen hinten"_s, 4000}}},
        {u"rad"_s, ChainCare::waxed,
         {{u"Kette wachsen"_s, 400}, {u"Kette tauschen"_s, 3000}, {u"Ritzel/Kassette"_s, 8000}, {u"Reifen hinten"_s, 4000}}},
        {u"laufen"_s, ChainCare::waxed, {{u"Laufschuhe wechseln"_s, 700}}},
    };
    for (const auto &c : cases) {
        const GearItem item = newGearItem(u"Cube"_s, c.sport, c.chain, now);
        EXPECT_EQ(item.name, u"Cube"_s);
        EXPECT_EQ(item.sport, c.sport);
        QList<std::pair<QString, qint64>> points;
        // Starts with the item's own id: four points must end in five different ids, so a point
        // may not share the item's id either.
        QSet<QString> ids{item.id};
        for (const WearPoint &p : item.points) {
            points.append({p.name, p.interval});
            EXPECT_EQ(p.reset, now);
            ids.insert(p.id);
        }
        // Compared as a list, so the order of the points counts as well.
        EXPECT_EQ(points, c.points) << c.sport.toStdString();
        EXPECT_EQ(ids.size(), item.points.size() + 1) << "ids must differ";
    }
}

TEST(GearPresets, OfferedInOrderForTheItemsSport) {
    // Joins name and interval into one text, such as "Kette ölen 250", so a single list comparison
    // covers names, distances and order.
    const auto offered = [](const QString &sport) {
        QStringList names;
        for (const WearPreset &p : wearPresets(sport))
            names << u"%1 %2"_s.arg(p.name).arg(p.intervalKm);
        return names;
    };
    // The offer is wider than what a new bike gets: both kinds of chain care, the front tyre and
    // the brake pads are here too, seven presets against four points.
    EXPECT_EQ(offered(u"rad"_s), (QStringList{u"Kette ölen 250"_s, u"Kette wachsen 400"_s, u"Kette tauschen 3000"_s,
                                              u"Ritzel/Kassette 8000"_s, u"Reifen hinten 4000"_s, u"Reifen vorn 8000"_s,
                                              u"Bremsbeläge 5000"_s}));
    // No chain and no brakes on a running shoe.
    EXPECT_EQ(offered(u"laufen"_s), QStringList{u"Laufschuhe wechseln 700"_s});
}

} // namespace
} // namespace tw
