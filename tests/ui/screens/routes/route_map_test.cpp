/*
 * Shows a RouteMap in a real window and checks it through its buttons, hand-made wheel and tooltip
 * events, and pixels of grabbed frames; the wording of the locate message is also tested without a
 * map. A test builds a MapFixture, adjusts its route, position or cache directory, and then calls
 * show(), which creates the map from those values. For tile loading, a TileServer listens on the
 * loopback interface and its pattern goes to the fixture. The server works on threads of its own,
 * so what it shares with the test is atomic or under a mutex, while the test waits with qWaitFor
 * to keep the Qt event loop running.
 */
#include "route_fixture.h"
#include "support/loopback_http.h"
#include "ui/map/slippy_map.h"
#include "ui/map/tile_source.h"
#include "ui/screens/routes/route_locator.h"
#include "ui/screens/routes/route_map.h"
#include "ui/screens/routes/route_markers.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/snack_bar.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <httplib.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <numbers>
#include <thread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw::ui {
namespace {

// The tile tests compare one pixel with this colour: a distance under 8 means a tile was painted,
// one over 60 means it was not.
const QColor tileColour(0x40, 0x90, 0xD0);

// Serves a solid tile for every /z/x/y.png, or one padded to a byte over the size limit, and
// counts requests.
class TileServer {
public:
    explicit TileServer(bool oversized = false) {
        std::string png = test::solidPng(256, tileColour).toStdString();
        // A reader stops at the image's end, so only the size check can turn this one away.
        if (oversized)
            png.resize(1024 * 1024 + 1, '\0');
        // The image is captured by value, since the handler runs long after the constructor's
        // local is gone.
        server_.Get(R"(/(\d+)/(\d+)/(\d+)\.png)", [this, png](const httplib::Request &request, httplib::Response &response) {
            // Counted on arrival, before the response is filled in, so a count above 0 does not
            // yet mean that a tile was delivered.
            ++requests;
            {
                const std::lock_guard lock(mutex_);
                userAgent_ = request.get_header_value("User-Agent");
            }
            response.set_content(png, "image/png");
        });
        // One request per connection: no connection stays open waiting for a next request, which
        // would hold up the shutdown.
        server_.set_keep_alive_max_count(1);
        // Bound here and not on the thread, so that port_ is known and pattern() is valid once the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~TileServer() {
        // Ends the listening loop so that join() can return. The join has to come before the
        // members go, because the thread uses them, and destroying a std::thread that is still
        // joinable ends the program.
        server_.stop();
        thread_.join();
    }
    // arg() fills in the port alone; {z}, {x} and {y} stay in the text as placeholders for the
    // tile address.
    QString pattern() const { return u"http://127.0.0.1:%1/{z}/{x}/{y}.png"_s.arg(port_); }
    std::string userAgent() const {
        // The string is copied under the lock, as a further request may overwrite it at the same
        // moment.
        const std::lock_guard lock(mutex_);
        return userAgent_;
    }

    std::atomic<int> requests{0};

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::string userAgent_;
};

// The window owns the map as its Qt parent, and routeMap merely points to it. Members are
// destroyed in reverse order, so the window and its map go before the position, route and cache
// directory they were built with.
struct MapFixture : test::UiFixture {
    QTemporaryDir cache;
    ImportedRoute route = test::northbound(30);
    std::optional<GeoPosition> position;
    std::unique_ptr<QWidget> window;
    RouteMap *routeMap = nullptr;

    explicit MapFixture(const QString &tiles = test::refusedUrl() + u"/{z}/{x}/{y}.png"_s) {
        context.services.mapTiles = tiles;
        context.services.tileCacheDir = cache.path();
        // The lambda is no coroutine itself; it passes a copy of the position to one. A coroutine
        // lambda would reach its captures through the closure object, which can be gone when it
        // resumes. The position is read at the time of the call, so a test may set it after
        // construction.
        context.services.currentPosition = [this]() -> QCoro::Task<std::optional<GeoPosition>> { return answer(position); };
    }
    static QCoro::Task<std::optional<GeoPosition>> answer(std::optional<GeoPosition> p) { co_return p; }

    // The tests rely on this size: with 700 pixels of width the middle is at 350, and a margin of
    // 28 ends at 672. Call it before slippy(), button() or snack(), which use the pointers set
    // here.
    RouteMap *show(QList<RoutePoi> pois = {}) {
        window = std::make_unique<QWidget>();
        window->resize(700, 400);
        routeMap = new RouteMap(context, route, std::move(pois), window.get());
        routeMap->setGeometry(0, 0, 700, RouteMap::mapHeight);
        window->show();
        return routeMap;
    }
    map::SlippyMap *slippy() const { return routeMap->map(); }
    QAbstractButton *button(const char *name) const {
        return routeMap->findChild<QAbstractButton *>(QLatin1String(name));
    }
    // Searches the whole window, as the bar need not be inside the map. Without a bar the text is
    // empty, which lets a test poll until a message appears.
    QString snack() const {
        auto *bar = window->findChild<SnackBar *>();
        return bar ? bar->text() : QString();
    }
};

TEST(RouteMap, ZoomButtonsStayWithinThreeToEighteen) {
    MapFixture f;
    f.show();
    const map::GeoPoint centre = f.slippy()->center();
    // 17.5 and 3.4 lie less than one level from the limits, so a click has to stop exactly at 18
    // or 3, and another click at 18 must change nothing.
    f.slippy()->moveTo(centre, 17.5);
    f.button("zoomIn")->click();
    EXPECT_DOUBLE_EQ(f.slippy()->zoom(), 18);
    f.button("zoomIn")->click();
    EXPECT_DOUBLE_EQ(f.slippy()->zoom(), 18);
    f.slippy()->moveTo(centre, 3.4);
    f.button("zoomOut")->click();
    EXPECT_DOUBLE_EQ(f.slippy()->zoom(), 3);
    EXPECT_NEAR(f.slippy()->center().lat, centre.lat, 1e-9); // the centre stays
    EXPECT_NEAR(f.slippy()->center().lon, centre.lon, 1e-9);
}

TEST(RouteMap, FitsTheRouteWithItsMargin) {
    MapFixture f;
    f.show();
    const QPointF first = f.slippy()->toScreen({f.route.points.first().lat, f.route.points.first().lon});
    const QPointF last = f.slippy()->toScreen({f.route.points.last().lat, f.route.points.last().lon});
    // Heading north: the track stands upright, its ends 28 inside the top and bottom edges.
    EXPECT_NEAR(first.y(), RouteMap::mapHeight - 28, 0.5);
    EXPECT_NEAR(last.y(), 28, 0.5);
    // All points share one longitude, so the track has no width and stands in the middle of the
    // 700 pixels.
    EXPECT_NEAR(first.x(), 350, 0.5);
}

TEST(RouteMap, LocateSaysWhereOnTheRouteAndWhatSupplyComesNext) {
    // The route runs north 2.9 km; 0.0175 degrees east is about 1.22 km at 51 N.
    struct Case {
        std::optional<GeoPosition> position;
        QList<RoutePoi> pois;
        double startZoom;
        const char *message;
        // Locating zooms in to at least 13 but not out: 8 becomes 13, 16 stays. Without a position
        // the zoom is left alone. In the second case the fountain at 0.5 lies behind km 1.0, so
        // the kiosk is next, 2.3 − 1.0 = 1.3 km ahead.
        double zoom;
    } cases[] = {
        {std::nullopt, {}, 8, "Standort nicht verfügbar — bitte Ortung freigeben (beim ersten Mal fragt das System nach).", 8},
        {GeoPosition{51.0 + 1.0 / 111.195, 7.0}, {test::poi("water", "Brunnen", 0.5), test::poi("shop", "Kiosk", 2.3)}, 8,
         "Du bist bei km 1,0 — nächste Versorgung: Kiosk bei km 2,3 (in 1,3 km).", 13},
        {GeoPosition{51.0 + 2.9 / 111.195, 7.0}, {test::poi("water", "Brunnen", 0.5)}, 16,
         "Du bist bei km 2,9 — auf der Reststrecke ist keine Versorgung mehr eingetragen.", 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh window for each case, so that the message of the case before cannot satisfy the
        // wait below.
        MapFixture f;
        f.position = c.position;
        f.show(c.pois);
        // Has to follow show(), which fits the map to the route and so sets a zoom of its own.
        f.slippy()->moveTo(f.slippy()->center(), c.startZoom);
        f.button("locate")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.snack().isEmpty(); }, 10000));
        EXPECT_EQ(f.snack(), QString::fromUtf8(c.message));
        EXPECT_DOUBLE_EQ(f.slippy()->zoom(), c.zoom);
    }
}

TEST(RouteLocator, TwoKilometresAwayStillCountsAsOnTheRoute) {
    const ImportedRoute route = test::northbound(30);
    // East of the start along the parallel: dist grows by 12742 × asin(cos 51° × sin(Δλ/2)) km.
    const auto eastBy = [](double km) {
        // The formula above solved for the longitude, with 12742 km as the earth's diameter. For
        // 2.0 km it gives about 0.0286 degrees east of 7.0.
        return 7.0 + 2 * std::asin(std::sin(km / 12742) / std::cos(51.0 * std::numbers::pi / 180)) * 180 / std::numbers::pi;
    };
    EXPECT_EQ(locateMessage(route.points, {}, 51.0, eastBy(2.0)).text,
              u"Du bist bei km 0,0 — auf der Reststrecke ist keine Versorgung mehr eingetragen."_s);
    // 2.05 may round to 2,0 or 2,1 in binary arithmetic, so the test checks the text around the
    // last digit and not the digit itself.
    const LocateMessage away = locateMessage(route.points, {}, 51.0, eastBy(2.05));
    EXPECT_TRUE(away.text.startsWith(u"Du bist 2,"_s)) << away.text.toStdString();
    EXPECT_TRUE(away.text.endsWith(u" km von der Route entfernt."_s));
    EXPECT_EQ(away.shownMs, 6000);
}

TEST(RouteMap, DirectionArrowsOnlyOnRoutesOfMoreThanTenPoints) {
    for (int n : {10, 11}) {
        SCOPED_TRACE(n);
        MapFixture f;
        f.route = test::northbound(n);
        f.show({test::poi("water", "Brunnen", 0.2)});
        // Screen positions serve as image pixels below, which holds at a device pixel ratio of 1.
        const QImage image = f.slippy()->grab().toImage();
        // Start, end and one supply point, plus four arrows past ten points: count ink-dark
        // pixels near the 42 % point, where only an arrow can be.
        const RoutePoint &at = f.route.points[static_cast<int>(n * 0.42)];
        // Both lengths lead to index 4, as 10 × 0.42 = 4.2 and 11 × 0.42 = 4.62 are cut off. The
        // two runs thus look at the same point of the track.
        const QPointF p = f.slippy()->toScreen({at.lat, at.lon});
        int dark = 0;
        for (int dy = -7; dy <= 7; ++dy)
            for (int dx = -7; dx <= 7; ++dx)
                dark += test::distance(image.pixel(QPoint(qRound(p.x()) + dx, qRound(p.y()) + dy)), QColor(0x1B, 0x19, 0x17)) < 60;
        if (n > 10)
            EXPECT_GT(dark, 10);
        else
            EXPECT_EQ(dark, 0);
    }
}

TEST(RouteMap, ARouteOverTheDateLineIsFittedAndDrawnInOnePiece) {
    MapFixture f;
    f.route = test::dateLineRoute();
    EXPECT_NEAR(f.route.km, 4.45, 0.01); // 0.04 degrees of longitude at 16.8 S, with a little north and south
    f.show();
    const QList<RoutePoint> &points = f.route.points;
    // Asks the map anew on each call, so the result follows the camera after every moveTo().
    const auto onScreen = [&](int i) { return f.slippy()->toScreen({points[i].lat, points[i].lon}); };
    // Fitted like any 4 km ride: west to east from margin to margin.
    EXPECT_GT(f.slippy()->zoom(), 14);
    // Taken as plain numbers, longitudes on both sides of the meridian lie almost 360 degrees
    // apart. The track fills the width between the margins only if the span is taken the short way
    // round, 0.04 degrees.
    EXPECT_NEAR(onScreen(0).x(), 28, 0.5);
    EXPECT_NEAR(onScreen(10).x(), 700 - 28, 0.5);
    // The world repeats: wherever the camera stands near the meridian, the crossing lies
    // between its neighbours and the line is drawn over it.
    for (const double lon : {179.999, -179.999, 180.0}) {
        SCOPED_TRACE(lon);
        f.slippy()->moveTo({-16.796, lon}, f.slippy()->zoom());
        // The sign of the longitude changes between points 3 and 4, so this is the step that would
        // jump by a world's width. It must be as long as the next one, which lies wholly beyond
        // the meridian.
        EXPECT_LT(onScreen(3).x(), onScreen(4).x());
        EXPECT_NEAR(onScreen(4).x() - onScreen(3).x(), onScreen(5).x() - onScreen(4).x(), 0.5);
        const QImage image = f.slippy()->grab().toImage();
        const QPointF crossing = (onScreen(3) + onScreen(4)) / 2;
        EXPECT_LT(test::distance(image.pixel(crossing.toPoint()), fixed::accent), 60);
    }
    // Its direction arrow over the meridian points east, not back west around the world.
    const QImage arrow = directionMarkers(points, 1)[1].image.toImage();
    // Adds up the differences in opacity, pixel by pixel, between the marker and an arrow drawn at
    // the given angle; the same arrow would give 0.
    const auto difference = [&](double angle) {
        const QImage other = directionArrow(angle, 1).toImage();
        qint64 sum = 0;
        for (int y = 0; y < arrow.height(); ++y)
            for (int x = 0; x < arrow.width(); ++x)
                sum += std::abs(qAlpha(arrow.pixel(x, y)) - qAlpha(other.pixel(x, y)));
        return sum;
    };
    // π/2 points east and −π/2 west. The ride also sways a little north and south, so the arrow
    // need not match due east exactly, just ten times better than west.
    EXPECT_LT(difference(std::numbers::pi / 2), difference(-std::numbers::pi / 2) / 10);
}

TEST(RouteMap, TheWheelZoomsOnlyWhenTheMapIsMeantAndElseScrollsThePage) {
    const QString hint = u"Strg + Mausrad zum Zoomen"_s;
    struct Case {
        const char *what;
        bool clickedIn;
        Qt::KeyboardModifiers modifiers;
        double startZoom;
        int angle;
        // An angle of 120 is one notch of a common wheel and moves the zoom by half a level: 10
        // becomes 10.5, or 9.5 the other way.
        double zoom;
        // At either limit the wheel cannot zoom, so the page gets the event even after a click
        // into the map, and no hint appears.
        bool handedOn;
        bool hintShown;
    } cases[] = {
        {"not meant", false, Qt::NoModifier, 10, 120, 10, true, true},
        {"with Ctrl", false, Qt::ControlModifier, 10, 120, 10.5, false, false},
        {"after a click into the map", true, Qt::NoModifier, 10, -120, 9.5, false, false},
        {"closest already", true, Qt::NoModifier, 18, 120, 18, true, false},
        {"farthest already", true, Qt::NoModifier, 3, -120, 3, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MapFixture f;
        f.show();
        // A widget holds the keyboard focus only while its window is active, so the window is
        // activated before the click.
        QApplication::setActiveWindow(f.window.get());
        f.slippy()->moveTo(f.slippy()->center(), c.startZoom);
        if (c.clickedIn)
            QTest::mouseClick(f.slippy(), Qt::LeftButton, {}, QPoint(200, 200));
        const QPointF at(200, 200);
        QWheelEvent wheel(at, f.slippy()->mapToGlobal(at), QPoint(), QPoint(0, c.angle), Qt::NoButton, c.modifiers,
                          Qt::NoScrollPhase, false);
        // sendEvent() delivers at once and leaves the event with the caller, so its accepted flag
        // can be read below.
        QCoreApplication::sendEvent(f.slippy(), &wheel);
        EXPECT_DOUBLE_EQ(f.slippy()->zoom(), c.zoom);
        // An event the map leaves unaccepted goes on to the page that scrolls around it.
        EXPECT_EQ(!wheel.isAccepted(), c.handedOn);
        EXPECT_EQ(f.slippy()->wheelHintShown(), c.hintShown);
        if (c.hintShown) {
            EXPECT_EQ(test::visibleText(*f.slippy(), u"wheelHint"_s), hint);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !f.slippy()->wheelHintShown(); }, 10000)); // it fades out
        }
    }
}

TEST(RouteMap, PointingAtASupplyMarkerNamesIt) {
    MapFixture f;
    const RoutePoint &at = f.route.points[10];
    // The marker sits on point 10, while 1.04 km is given to show the rounding to one decimal in
    // the tooltip.
    f.show({test::poi("shop", "Bäckerei Kurz", 1.04, at.lat, at.lon)});
    const QPoint marker = f.slippy()->toScreen({at.lat, at.lon}).toPoint();
    QHelpEvent help(QEvent::ToolTip, marker, f.slippy()->mapToGlobal(marker));
    QCoreApplication::sendEvent(f.slippy(), &help);
    EXPECT_EQ(QToolTip::text(), u"Bäckerei Kurz · km 1,0"_s);
    // The tooltip is shared by the whole application and would otherwise carry over into later
    // tests.
    QToolTip::hideText();
}

TEST(RouteMap, TilesComeFromTheServerAndThenFromTheCache) {
    // Declared outside the block, so the tiles on disk outlive the first map and its server.
    QTemporaryDir cache;
    QString pattern;
    {
        TileServer server;
        pattern = server.pattern();
        // Declared after the server, so the map is gone before the server stops.
        MapFixture f(pattern);
        // Replaces the fixture's own directory; it has to happen before show() builds the map.
        f.context.services.tileCacheDir = cache.path();
        f.show();
        f.slippy()->grab(); // a frame asks for the tiles in view
        // Tiles arrive through the event loop, so each poll grabs a new frame. The pixel at (5,
        // 160) is far from the track, which stands at x = 350.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QImage image = f.slippy()->grab().toImage();
            return test::distance(image.pixel(5, 160), tileColour) < 8;
        }, 30000));
        EXPECT_NE(server.userAgent().find("TIDEWREN"), std::string::npos);
        EXPECT_GT(server.requests.load(), 0);
    }
    // The server is gone: a new map of the same server paints from the disk cache.
    MapFixture again(pattern);
    again.context.services.tileCacheDir = cache.path();
    again.show();
    again.slippy()->grab();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QImage image = again.slippy()->grab().toImage();
        return test::distance(image.pixel(5, 160), tileColour) < 8;
    }, 30000));
}

TEST(RouteMap, ATileOverTheSizeLimitLeavesTheBackground) {
    TileServer server(true);
    MapFixture f(server.pattern());
    f.show();
    f.slippy()->grab();
    auto *tiles = f.routeMap->findChild<map::TileSource *>();
    ASSERT_NE(tiles, nullptr);
    // Both conditions are needed: before the first request nothing is in flight either, and a
    // counted request may still be running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.load() > 0 && tiles->inFlight() == 0; }, 30000));
    const QImage image = f.slippy()->grab().toImage();
    EXPECT_GT(test::distance(image.pixel(5, 160), tileColour), 60);
    EXPECT_TRUE(QDir(f.cache.path()).isEmpty()); // nothing kept
}

} // namespace
} // namespace tw::ui
