/*
 * Shows the whole RoutesScreen on fake services and checks what can be seen: titles, figures,
 * supply rows, and map or sketch. A test prepares RoutesFixture and its application state, calls
 * show(), and then changes state or uses the controls; the visible screen has to follow without a
 * second show(). Such changes and the answers of the search can rebuild the page, so widgets are
 * looked up again by object name afterwards. The fake search answers through the event loop, hence
 * the waits with qWaitFor, and its call counter shows when a lookup was made and when a known
 * result was used again.
 */
#include "route_fixture.h"
#include "support/loopback_http.h"
#include "ui/screens/routes/route_map.h"
#include "ui/screens/routes/route_painter.h"
#include "ui/screens/routes/routes_screen.h"
#include "ui/map/map_button.h"
#include "ui/map/slippy_map.h"
#include "ui/screens/screen_factory.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/segmented_toggle.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw::ui {
namespace {

// The search is declared before the screen and therefore outlives it, which matters because the
// service given to the context points back into it.
struct RoutesFixture : test::UiFixture {
    test::FakeSearch search;
    std::unique_ptr<RoutesScreen> screen;

    QTemporaryDir tiles;

    RoutesFixture() {
        // The service keeps the address of search, not a copy. Tests can change its fields later,
        // or assign a whole new FakeSearch to it, and the next call uses the new values.
        context.services.fetchRoutePois = search.service();
        // No tile server in these tests: every tile fails and the background shows.
        context.services.mapTiles = test::refusedUrl() + u"/{z}/{x}/{y}.png"_s;
        context.services.tileCacheDir = tiles.path();
    }
    void setRoutes(QList<ImportedRoute> routes) {
        // Each call puts a new list into the state, so a change is seen as a new pointer even when
        // the routes in it look alike.
        state.importedRoutes.set(makeShared<QList<ImportedRoute>>(std::move(routes)));
    }
    RoutesScreen *show() {
        // Built from the context as it is now, so services and state that the first page depends
        // on must be set earlier.
        screen = std::make_unique<RoutesScreen>(context);
        screen->resize(900, 1400);
        screen->show();
        return screen.get();
    }
    QString text(const QString &name) const { return test::visibleText(*screen, name); }
    QStringList texts(const QString &name) const { return test::visibleTexts(*screen, name); }
    // The five figures in order: distance, ascent, estimated time, number of water points, number
    // of shops. Tests take the first three with mid(0, 3) and the two counts with mid(3).
    QStringList figures() const {
        QStringList out;
        for (int i = 0; i < 5; ++i)
            out << text(u"figureValue_%1"_s.arg(i));
        return out;
    }
    map::SlippyMap *shownMap() const {
        const auto maps = test::visibleNamed<RouteMap>(*screen, u"routeMap"_s);
        // Gives null unless exactly one map is visible, so a rebuild that left the old map beside
        // the new one would be noticed too.
        return maps.size() == 1 ? maps[0]->map() : nullptr;
    }
    QStringList supplyRows() const {
        QStringList out;
        // Info rows may stand elsewhere on the screen as well; the direct parent decides which
        // belong to the supply card.
        for (const InfoRow *row : test::visibleNamed<InfoRow>(*screen, QString()))
            if (row->parentWidget() && row->parentWidget()->objectName() == u"supplyCard"_s)
                out << row->label() + u" | "_s + row->value();
        return out;
    }
};

TEST(RoutesScreen, IsTheRoutesDestination) {
    test::UiFixture f;
    // The factory hands out a raw pointer, which the unique_ptr takes over.
    std::unique_ptr<QWidget> screen(createScreen(ScreenId::routes, f.context));
    EXPECT_NE(qobject_cast<RoutesScreen *>(screen.get()), nullptr);
}

TEST(RoutesScreen, DemoWithoutRoutes) {
    RoutesFixture f;
    f.show();
    EXPECT_EQ(f.text(u"screenTitle"_s), u"Routen"_s);
    EXPECT_EQ(f.text(u"routesSubtitle"_s), u"Demo-Route „Seerunde“ — lege GPX-Dateien in den Import-Ordner"_s);
    EXPECT_EQ(test::visibleNamed<QComboBox>(*f.screen, u"routePicker"_s).size(), 0);
    EXPECT_EQ(f.text(u"courseDirection"_s), u"im Uhrzeigersinn"_s);
    EXPECT_EQ(test::visibleNamed<RouteSketch>(*f.screen, u"routeSketch"_s).size(), 1);
    // The last two figures agree with the rows below: water at km 12,4 and 31,8 makes 2, the one
    // shop at km 21,0 makes 1. Unlike that of an imported route, the time carries no unit.
    EXPECT_EQ(f.figures(), (QStringList{u"42,3"_s, u"380"_s, u"1:35"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(f.text(u"figureLabel_2"_s), u"h geschätzt (Rad)"_s);
    EXPECT_EQ(f.text(u"figureLabel_3"_s), u"Trinkstellen"_s);
    EXPECT_EQ(f.text(u"figureLabel_4"_s), u"Supermarkt"_s) << "one shop";
    EXPECT_EQ(f.supplyRows(),
              (QStringList{u"km 12,4 | Trinkbrunnen am Marktplatz — Flaschen auffüllen"_s,
                           u"km 21,0 | REWE (So geschlossen) — Nachschub für lange Runden"_s,
                           u"km 31,8 | Trinkbrunnen am Sportplatz"_s,
                           u"Hinweis | Bei > 2,5 h: Nachfüllstopp bei km 21 einplanen — eine Flasche reicht nicht."_s}));
    EXPECT_EQ(f.texts(u"analysisText"_s).size(), 0);
    // The demo brings its own supply points, so nothing is looked up.
    EXPECT_EQ(f.search.calls, 0);
}

TEST(RoutesScreen, OneRouteHasNoPickerAndASingularSubtitle) {
    RoutesFixture f;
    // Set before show(), so the first page already estimates the time for running.
    f.state.userSport.set(u"Laufen"_s);
    // 20 points have 19 gaps of 0.1 km and 1 m of climb, which gives 1.9 km and 19 m.
    f.setRoutes({test::northbound(20)});
    f.show();
    EXPECT_EQ(f.text(u"routesSubtitle"_s), u"1 importierte Route aus dem TIDEWREN-Import-Ordner"_s);
    EXPECT_EQ(test::visibleNamed<QComboBox>(*f.screen, u"routePicker"_s).size(), 0);
    EXPECT_EQ(f.text(u"courseFile"_s), u"nord.gpx"_s);
    EXPECT_EQ(test::visibleNamed<RouteMap>(*f.screen, u"routeMap"_s).size(), 1);
    // 1.9 km, 19 m up; running at 10 km/h: 11.4 min.
    EXPECT_EQ(f.figures().mid(0, 3), (QStringList{u"1,9"_s, u"19"_s, u"0:13 h"_s}));
    EXPECT_EQ(f.text(u"figureLabel_2"_s), u"h geschätzt (Lauf)"_s);
}

TEST(RoutesScreen, PickerChoosesAndAClampedIndexShowsTheLastRoute) {
    RoutesFixture f;
    f.setRoutes({test::northbound(20, u"Alpen"_s, u"a.gpx"_s), test::northbound(30, u"Berg"_s, u"b.gpx"_s),
                 test::northbound(40, u"Heide"_s, u"h.gpx"_s)});
    f.show();
    EXPECT_EQ(f.text(u"routesSubtitle"_s), u"3 importierte Routen aus dem TIDEWREN-Import-Ordner"_s);
    auto pickers = test::visibleNamed<QComboBox>(*f.screen, u"routePicker"_s);
    ASSERT_EQ(pickers.size(), 1);
    EXPECT_EQ(pickers[0]->itemText(1), u"Berg · 2,9 km"_s);
    pickers[0]->setFocus();
    QTest::keyClick(pickers[0], Qt::Key_Down);
    // The first key press chose another route and may have replaced the picker, so it is looked up
    // afresh; pickers[0] could point to a deleted widget.
    QTest::keyClick(test::visibleNamed<QComboBox>(*f.screen, u"routePicker"_s)[0], Qt::Key_Down);
    // Two steps down from the first route: 0, 1, 2.
    EXPECT_EQ(f.screen->selectedIndex(), 2);
    EXPECT_EQ(f.text(u"courseFile"_s), u"h.gpx"_s);

    // Two routes remain while index 2 was selected. It is past the end now and falls back to 1,
    // the last route.
    f.setRoutes({test::northbound(20, u"Alpen"_s, u"a.gpx"_s), test::northbound(30, u"Berg"_s, u"b.gpx"_s)});
    EXPECT_EQ(f.text(u"courseFile"_s), u"b.gpx"_s);
    EXPECT_EQ(test::visibleNamed<QComboBox>(*f.screen, u"routePicker"_s)[0]->currentIndex(), 1);
}

TEST(RoutesScreen, SearchRunsOncePerRouteAndFillsTheSupplyCard) {
    RoutesFixture f;
    // Three points but only two kinds of count: the fuel station gets a row of its own, yet raises
    // neither the water nor the shop figure, so both end at 1.
    f.search.answer = {test::poi("water", "Brunnen", 0.4), test::poi("shop", "Bäckerei Kurz", 1.2),
                       test::poi("fuel", "Tankstelle", 1.5)};
    f.setRoutes({test::northbound(20)});
    f.show();
    // Before the answer: no counts, and the advice says nothing of a supply not looked up yet.
    EXPECT_EQ(f.supplyRows(), (QStringList{u"Einen Moment | Trinkstellen und Supermärkte werden gesucht …"_s}));
    EXPECT_EQ(f.figures().mid(3), (QStringList{u"0"_s, u"0"_s}));
    // Zero takes the plural; the same label turns singular below once one shop is known.
    EXPECT_EQ(f.text(u"figureLabel_4"_s), u"Supermärkte"_s);
    EXPECT_FALSE(f.text(u"analysisText"_s).contains(u"Trinkstellen"_s)) << f.text(u"analysisText"_s).toStdString();

    ASSERT_TRUE(QTest::qWaitFor([&] { return f.figures().mid(3) == QStringList{u"1"_s, u"1"_s}; }, 10000));
    EXPECT_EQ(f.text(u"figureLabel_3"_s), u"Trinkstelle"_s);
    EXPECT_EQ(f.text(u"figureLabel_4"_s), u"Supermarkt"_s);
    // The shop appears under its name, whereas the water point gets a general wording and its name
    // Brunnen is not shown.
    EXPECT_EQ(f.supplyRows(), (QStringList{u"km 0,4 | Trinkwasserstelle — Flaschen auffüllen"_s,
                                           u"km 1,2 | Bäckerei Kurz — Nachschub für lange Runden"_s,
                                           u"km 1,5 | Tankstelle — Nachschub für lange Runden"_s}));
    // The advice names whole kilometres, so 0.4 becomes 0 and 1.2 becomes 1, and it leaves out the
    // fuel station.
    EXPECT_TRUE(f.text(u"analysisText"_s).endsWith(u"Nachschub unterwegs: Trinkwasser bei km 0 · Einkaufen bei km 1."_s));

    // Switching the sport changes the text and the time, not the points.
    const QString cycling = f.text(u"analysisText"_s);
    // Entry 1 of the toggle is running. The page is built anew from the points already found,
    // which the unchanged call count at the end confirms.
    test::visibleNamed<SegmentedToggle>(*f.screen, u"sportToggle"_s)[0]->choose(1);
    EXPECT_NE(f.text(u"analysisText"_s), cycling);
    EXPECT_TRUE(f.text(u"analysisText"_s).startsWith(u"Laufend bist du auf den 1,9 km"_s));
    EXPECT_EQ(f.figures().mid(2), (QStringList{u"0:13 h"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(f.search.calls, 1);
}

TEST(RoutesScreen, AnEmptyResultSaysNothingWasFound) {
    RoutesFixture f;
    f.setRoutes({test::northbound(20)});
    f.show();
    // The fake's defaults are an empty answer that is complete and answered: a real finding of
    // nothing, as opposed to a failed lookup.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.supplyRows().value(0).startsWith(u"Nichts gefunden"_s); }, 10000));
    EXPECT_EQ(f.supplyRows(), (QStringList{u"Nichts gefunden | In OpenStreetMap sind entlang dieser Route keine "
                                           u"Trinkstellen oder Supermärkte eingetragen — nimm genug mit."_s}));
}

TEST(RoutesScreen, ASearchWithUnansweredStretchesSaysSoInOneLine) {
    const QString note = u"Für einen Teil der Strecke konnten keine Versorgungspunkte geladen werden."_s;
    for (const bool anyFound : {true, false}) {
        SCOPED_TRACE(anyFound);
        RoutesFixture f;
        if (anyFound)
            f.search.answer = {test::poi("water", "Brunnen", 0.4)};
        // With answered still true this means that some stretches got a reply and others did not.
        // The note has to appear whether or not the replies held any points.
        f.search.complete = false;
        f.setRoutes({test::northbound(20)});
        f.show();
        // Waits for the searching row to go and not for a certain text, as the rows differ between
        // the two cases.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.supplyRows().value(0).startsWith(u"Einen Moment"_s); }, 10000));
        EXPECT_EQ(test::visibleNamed(*f.screen, u"supplyIncomplete"_s).size(), 1);
        EXPECT_EQ(f.text(u"supplyIncomplete"_s), note);
    }
    // The counterpart: the same empty answer, but complete, must not show the note.
    RoutesFixture whole;
    whole.setRoutes({test::northbound(20)});
    whole.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return whole.supplyRows().value(0).startsWith(u"Nichts gefunden"_s); }, 10000));
    EXPECT_TRUE(test::visibleNamed(*whole.screen, u"supplyIncomplete"_s).isEmpty());
}

TEST(RoutesScreen, ALookupThatGotNoAnswerSaysSoAndIsMadeAgainWhenTheRouteIsOpenedAgain) {
    RoutesFixture f;
    f.search.complete = false;
    // Neither complete nor answered: the lookup failed as a whole. That has a row of its own, and
    // the note about a part of the route stays away.
    f.search.answered = false;
    f.setRoutes({test::northbound(20, u"Alpen"_s, u"a.gpx"_s), test::northbound(30, u"Berg"_s, u"b.gpx"_s)});
    f.show();
    const QStringList notLoaded{u"Nicht geladen | Die Versorgungspunkte konnten gerade nicht geladen werden — beim "
                                u"nächsten Öffnen der Route suchen wir erneut."_s};
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.supplyRows() == notLoaded; }, 10000)) << f.supplyRows().join(u'\n').toStdString();
    EXPECT_TRUE(test::visibleNamed(*f.screen, u"supplyIncomplete"_s).isEmpty());
    // What was not loaded is no word of "none there" in the advice.
    EXPECT_FALSE(f.text(u"analysisText"_s).contains(u"Trinkstellen"_s)) << f.text(u"analysisText"_s).toStdString();
    test::visibleNamed<SegmentedToggle>(*f.screen, u"sportToggle"_s)[0]->choose(1); // a rebuild alone asks nothing
    EXPECT_EQ(f.supplyRows(), notLoaded);
    EXPECT_EQ(f.search.calls, 1);

    // Back online: leaving the screen and coming back asks again.
    f.search = test::FakeSearch{{test::poi("water", "Brunnen", 0.4)}, true, true, f.search.calls};
    f.screen->hide();
    f.screen->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.supplyRows().value(0).startsWith(u"km 0,4"_s); }, 10000));
    EXPECT_EQ(f.search.calls, 2);

    // Another route that fails, then chosen again after the first: asked once more.
    f.search.answered = false;
    f.search.complete = false;
    auto *picker = test::visibleNamed<QComboBox>(*f.screen, u"routePicker"_s)[0];
    picker->setCurrentIndex(1);
    // Choosing the second route made call 3, and it failed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.supplyRows() == notLoaded; }, 10000));
    test::visibleNamed<QComboBox>(*f.screen, u"routePicker"_s)[0]->setCurrentIndex(0);
    // Back on the first route, the complete result is used again and the count stays at 3. The
    // fake counts a call when it is made, not when it answers, so there is no need to wait here.
    EXPECT_EQ(f.search.calls, 3) << "the first route's search was complete";
    test::visibleNamed<QComboBox>(*f.screen, u"routePicker"_s)[0]->setCurrentIndex(1);
    // The failed result was not kept as an answer, so opening the second route again asks again.
    EXPECT_EQ(f.search.calls, 4);
}

TEST(RoutesScreen, ARouteSavedAnewUnderItsNameIsSearchedAgain) {
    RoutesFixture f;
    f.search.answer = {test::poi("water", "Brunnen", 0.4)};
    ImportedRoute route = test::northbound(20);
    // Size and modification time are what tells the two versions of the file apart from outside;
    // name and file name stay the same. A result remembered under the name alone would show the
    // old points.
    route.fileSize = 1200;
    route.fileModifiedMs = 1000;
    f.setRoutes({route});
    f.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.supplyRows().value(0).startsWith(u"km 0,4"_s); }, 10000));

    // Changed before the new list is set, because that is what starts the second search.
    f.search.answer = {test::poi("shop", "Bäckerei Kurz", 2.1)};
    ImportedRoute longer = test::northbound(30);
    longer.fileSize = 1700;
    longer.fileModifiedMs = 2000;
    f.setRoutes({longer});
    // Only the second answer has a point at km 2.1, so this row cannot come from the remembered
    // first one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.supplyRows().value(0).startsWith(u"km 2,1"_s); }, 10000))
        << f.supplyRows().join(u'\n').toStdString();
    EXPECT_EQ(f.search.calls, 2);
}

TEST(RoutesScreen, WithoutTheMapServiceASketchAndNoSearch) {
    RoutesFixture f;
    // Switched off before the screen exists, so that no search starts with the first page.
    f.state.mapTilesEnabled.set(false);
    f.setRoutes({test::northbound(20)});
    f.show();
    EXPECT_EQ(test::visibleNamed<RouteSketch>(*f.screen, u"routeSketch"_s).size(), 1);
    EXPECT_EQ(test::visibleNamed<RouteMap>(*f.screen, u"routeMap"_s).size(), 0);
    EXPECT_EQ(f.supplyRows(), (QStringList{u"Hinweis | Kartendienst ist ausgeschaltet — Versorgungs-Punkte brauchen die "
                                           u"OpenStreetMap-Abfrage (Einstellungen → Daten & Datenschutz)."_s}));
    EXPECT_EQ(f.search.calls, 0);

    // No wait follows: the swap between sketch and map has to happen while the value is being set,
    // in both directions.
    f.state.mapTilesEnabled.set(true); // the map comes back at once
    EXPECT_EQ(test::visibleNamed<RouteMap>(*f.screen, u"routeMap"_s).size(), 1);
    f.state.mapTilesEnabled.set(false);
    EXPECT_EQ(test::visibleNamed<RouteSketch>(*f.screen, u"routeSketch"_s).size(), 1);
    EXPECT_EQ(test::visibleNamed<RouteMap>(*f.screen, u"routeMap"_s).size(), 0);
}

// Where the camera looks, to compare views.
std::tuple<double, double, double> camera(const map::SlippyMap *map) {
    // Rounded to a millionth of a degree, about 0.1 m of latitude, so that tiny floating-point
    // differences do not count as a moved camera. The zoom is compared exactly.
    return {std::round(map->center().lat * 1e6), std::round(map->center().lon * 1e6), map->zoom()};
}

TEST(RoutesScreen, TheMapKeepsTheAthletesViewUntilAnotherRouteIsChosen) {
    RoutesFixture f;
    f.search.answer = {test::poi("water", "Brunnen", 0.4, 51.0036, 7.0)};
    const ImportedRoute north = test::northbound(30, u"Nord"_s, u"nord.gpx"_s);
    ImportedRoute east = test::northbound(30, u"Ost"_s, u"ost.gpx"_s);
    // Moves the second route one degree east, far enough that the fitted view cannot be mistaken
    // for the old one.
    for (RoutePoint &p : east.points)
        p.lon += 1.0;
    f.setRoutes({north, east});
    f.show();
    ASSERT_NE(f.shownMap(), nullptr);
    // A place and zoom that fitting the route would not give, so a map fitted again by a rebuild
    // would be noticed.
    f.shownMap()->moveTo({51.01, 7.003}, 16.5); // the athlete pans and zooms in
    const auto view = camera(f.shownMap());

    // The supply answer, the sport toggle and a list read anew each rebuild the page around the map.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.figures().value(3) == u"1"_s; }, 10000));
    EXPECT_EQ(camera(f.shownMap()), view);
    test::visibleNamed<SegmentedToggle>(*f.screen, u"sportToggle"_s)[0]->choose(1);
    EXPECT_EQ(camera(f.shownMap()), view);
    // Grows from 30 to 40 points, so the figure becomes 3.9 km, but keeps name and file name. For
    // the view it therefore counts as the same route and is not fitted again.
    ImportedRoute longer = test::northbound(40, u"Nord"_s, u"nord.gpx"_s); // the same file, edited
    f.setRoutes({longer, east});
    EXPECT_EQ(camera(f.shownMap()), view);
    EXPECT_EQ(f.figures().value(0), u"3,9"_s);

    // Another route: the map fits it.
    test::visibleNamed<QComboBox>(*f.screen, u"routePicker"_s)[0]->setCurrentIndex(1);
    ASSERT_NE(f.shownMap(), nullptr);
    // The whole track lies on one longitude, 7.0 + 1.0, so a map fitted to it is centred there.
    EXPECT_NEAR(f.shownMap()->center().lon, 8.0, 1e-6);
    EXPECT_LT(f.shownMap()->zoom(), 16.5);
}

TEST(RoutesScreen, ALocateAnswerAfterARebuildStillShowsAndTheButtonWaitsMeanwhile) {
    RoutesFixture f;
    test::HeldPosition gps;
    // 1.0 km north of the start, with 111.195 km to a degree of latitude; the message below has to
    // name km 1,0.
    gps.position = GeoPosition{51.0 + 1.0 / 111.195, 7.0};
    f.context.services.currentPosition = gps.service();
    f.setRoutes({test::northbound(30)});
    f.show();
    // Finds the button that is visible at the moment of the call, as the rebuild below may replace
    // it; null if there is none.
    const auto locateButton = [&] { return test::visibleNamed<map::MapButton>(*f.screen, u"locate"_s).value(0); };
    ASSERT_NE(locateButton(), nullptr);
    // Taken before the click as a reference: waiting must change the look of the button and not
    // just its tooltip.
    const QImage idle = locateButton()->grab().toImage();
    locateButton()->click();
    EXPECT_EQ(locateButton()->toolTip(), u"Standort wird gesucht …"_s);
    EXPECT_NE(locateButton()->grab().toImage(), idle);
    locateButton()->click(); // a second click while waiting asks no second time
    EXPECT_EQ(gps.asked, 1);

    test::visibleNamed<SegmentedToggle>(*f.screen, u"sportToggle"_s)[0]->choose(1); // rebuilds the page
    // Let go after the rebuild, so the answer reaches a page other than the one where the button
    // was clicked. The held service looks at this flag every 5 ms.
    gps.released = true;
    // The usual tooltip is back once the answer has been dealt with, so the message and the camera
    // can be checked right after.
    ASSERT_TRUE(QTest::qWaitFor([&] { return locateButton()->toolTip() == u"Eigener Standort"_s; }, 10000));
    const auto *bar = f.screen->window()->findChild<SnackBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), u"Du bist bei km 1,0 — auf der Reststrecke ist keine Versorgung mehr eingetragen."_s);
    EXPECT_NEAR(f.shownMap()->center().lat, 51.0 + 1.0 / 111.195, 1e-6);
    EXPECT_GE(f.shownMap()->zoom(), 13);
}

TEST(RoutesScreen, OpenFolderCreatesTheAppsImportFolderAndOpensIt) {
    QTemporaryDir home;
    RoutesFixture f;
    // Neither of the two folder levels exists yet, so the click has to create the whole path.
    const QString folder = QDir(home.path()).filePath(u"Eigener Ordner/Import"_s);
    f.context.services.importDir = folder; // the folder the app watches, wherever that is
    QStringList opened;
    // Records the target instead of opening a file manager, so the test can check what would be
    // opened.
    f.context.services.openInShell = [&](const QString &target) { opened << target; };
    f.show();
    test::visibleNamed<QPushButton>(*f.screen, u"openImportFolder"_s)[0]->click();
    EXPECT_TRUE(QDir(folder).exists());
    ASSERT_EQ(opened.size(), 1);
    // Both paths are normalised first, so that a different but equal spelling of the folder does
    // not fail the test.
    EXPECT_EQ(QDir::cleanPath(opened[0]), QDir::cleanPath(folder));
}

} // namespace
} // namespace tw::ui
