/*
 * Shows the routes screen in seven variants, with map tiles, routes and supply points all made up
 * in this process. shootRoutes starts a small HTTP server on the local machine and points the
 * context's services at it, at an empty tile cache and at supplyOf before any screen exists. Each
 * variant then sets the routes and the map switch, builds a new screen, waits and saves. The
 * server has no thread of its own, so tiles arrive only while the event loop runs during the
 * waits. The services are reset before the server and the cache directory go out of scope.
 */
#include "app/screenshots_routes.h"

#include "app/screenshot_support.h"
#include "core/app_state.h"
#include "core/geo_distance.h"
#include "ui/app_context.h"
#include "ui/screens/routes/routes_screen.h"

#include <QBuffer>
#include <QCoroTask>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>

namespace tw::app {

namespace {

// A map-like tile: land, a few streets and, where the tile's hash says so, a patch of water or wood.
QByteArray fixtureTile(int z, int x, int y) {
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(QColor(0xF2, 0xEF, 0xE9));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The seed depends on the tile's coordinates alone, so asking for a tile again continues to
    // give the same kind of picture and not a new random one.
    QRandomGenerator random(static_cast<quint32>(z * 73856093 ^ x * 19349663 ^ y * 83492791));
    for (int i = 0; i < 2; ++i) {
        const QColor patch = i == 0 ? QColor(0xAA, 0xD3, 0xDF) : QColor(0xC8, 0xE0, 0xB4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(patch);
        // Both patches are drawn on each tile; chance decides only their place and their radii, 30
        // to 79 by 20 to 59 pixels.
        painter.drawEllipse(QPointF(random.bounded(256), random.bounded(256)), 30 + random.bounded(50), 20 + random.bounded(40));
    }
    painter.setPen(QPen(Qt::white, 5));
    // Each street runs from the top edge to the bottom edge. Neighbouring tiles draw their own
    // numbers, so streets need not meet at the border.
    for (int i = 0; i < 4; ++i)
        painter.drawLine(QPointF(random.bounded(256), 0), QPointF(random.bounded(256), 256));
    painter.setPen(QPen(QColor(0xF7, 0xD9, 0x8B), 4));
    painter.drawLine(QPointF(0, random.bounded(256)), QPointF(256, random.bounded(256)));
    // Painting must be finished before the image is encoded.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Answers GET /z/x/y.png with a drawn tile.
class FixtureTileServer : public QTcpServer {
public:
    FixtureTileServer() {
        // Port 0 lets the system choose a free one. pattern() reads the chosen port, so it gives a
        // usable address only after this call.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the loop takes them until
            // none is left.
            while (QTcpSocket *socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [socket] { answer(socket); });
        });
    }
    QString pattern() const { return QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(serverPort()); }

private:
    static void answer(QTcpSocket *socket) {
        // Expects the request line in the first read. "GET /12/3/5.png HTTP/1.1" gives
        // "/12/3/5.png" as its second word, which splits into an empty part, "12", "3" and
        // "5.png": the four parts checked below. Any other shape leaves the body empty, and the
        // reply then has length 0.
        const QList<QByteArray> request = socket->readAll().split(' ');
        const QList<QByteArray> parts = request.value(1).split('/');
        QByteArray body;
        if (parts.size() == 4)
            body = fixtureTile(parts[1].toInt(), parts[2].toInt(), parts[3].split('.').value(0).toInt());
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // Closes only after the pending bytes are written, so the tile isn't cut off.
        socket->disconnectFromHost();
    }
};

// A lake loop of about 12 km with a climb on its far side.
ImportedRoute lakeLoop(const QString &name, const QString &file, double scale) {
    ImportedRoute route{name, file, {}, 0, 0};
    // Makes 401 points, the last one back at the start apart from rounding. lakeSupply relies on
    // that number.
    for (int i = 0; i <= 400; ++i) {
        const double t = 2 * std::numbers::pi * i / 400;
        // The two waves move the radius by at most a quarter of scale. scale widens the outline
        // only; both loops have the same heights.
        const double r = scale * (1 + 0.18 * std::sin(3 * t) + 0.07 * std::sin(7 * t));
        // At this latitude 0.016 degrees north and 0.026 degrees east are both about 1.8 km, so
        // the loop looks round on the ground. The climb adds 45 m and peaks at t = 2, near point
        // 127.
        route.points.append({51.255 + 0.016 * r * std::sin(t), 7.15 + 0.026 * r * std::cos(t),
                             160 + 45 * std::exp(-std::pow(3 * (t - 2), 2)) + 8 * std::sin(9 * t)});
    }
    for (qsizetype i = 1; i < route.points.size(); ++i) {
        const RoutePoint &a = route.points[i - 1];
        const RoutePoint &b = route.points[i];
        // A flat approximation with 111.2 km per degree, east-west shortened by the cosine of the
        // latitude. It is good enough for steps this short, but not across the 180th meridian.
        route.km += std::hypot((b.lat - a.lat) * 111.2, (b.lon - a.lon) * 111.2 * std::cos(a.lat * std::numbers::pi / 180));
        // Only upward steps count; descents add nothing.
        route.ascent += std::max(0.0, b.ele - a.ele);
    }
    return route;
}

// About 11 km along a coast eastwards over the 180th meridian, where east turns into west.
ImportedRoute dateLineRide() {
    ImportedRoute route{QStringLiteral("Über die Datumsgrenze"), QStringLiteral("datumsgrenze.gpx"), {}, 0, 0};
    for (int i = 0; i <= 400; ++i) { // as many points as the lake loop, for the same supply
        const double t = i / 400.0;
        double lon = 179.95 + 0.1 * t;
        // Point 300 comes to 180.025 and is stored as -179.975. Exactly 180 would stay as it is.
        if (lon > 180)
            lon -= 360;
        route.points.append({-16.80 + 0.012 * std::sin(5 * t) + 0.004 * std::sin(23 * t), lon, 20 + 60 * std::sin(3 * t)});
    }
    for (qsizetype i = 1; i < route.points.size(); ++i) {
        const RoutePoint &a = route.points[i - 1];
        const RoutePoint &b = route.points[i];
        // Where the sign flips, the raw longitude difference is almost 360 degrees; the flat
        // formula of lakeLoop would add some 38,000 km for that one step.
        route.km += dist(a.lat, a.lon, b.lat, b.lon);
        route.ascent += std::max(0.0, b.ele - a.ele);
    }
    return route;
}

QList<RoutePoi> lakeSupply(const ImportedRoute &route) {
    const auto at = [&](int index, const char *kind, const char *name) {
        const RoutePoint &p = route.points[index];
        // The position along the route is taken from the point's share of the 400 steps: index 60
        // is 15 %, or 1.8 km of 12. The steps aren't equally long, so this is approximate.
        return RoutePoi{p.lat, p.lon, QString::fromUtf8(kind), QString::fromUtf8(name), route.km * index / 400.0};
    };
    return {at(60, "water", "Trinkwasserstelle"), at(150, "shop", "Bäckerei Kornfeld"), at(230, "fuel", "Tankstelle"),
            at(310, "water", "Trinkbrunnen am Ufer")};
}

// Shared by supplyOf and shootRoutes, because the file name is how the search recognises the hill
// loop.
const QString hillsFile = QStringLiteral("huegel.gpx");

// The hill loop's search, as if a busy server left part of it unanswered.
QCoro::Task<RoutePoiSearch> supplyOf(ImportedRoute route) {
    // The second value is false for the hill loop alone and marks its result as incomplete. The
    // route is a parameter by value, so the coroutine holds its own copy.
    co_return RoutePoiSearch{lakeSupply(route), route.fileName != hillsFile};
}

} // namespace

void shootRoutes(Shot &shot, ui::AppContext &context, const QSize &size, const QString &suffix) {
    AppState &state = context.state;
    FixtureTileServer tiles;
    // A fresh directory for each call, removed at the end, so no tile from an earlier run can show
    // up.
    QTemporaryDir cache;
    context.services.mapTiles = tiles.pattern();
    context.services.tileCacheDir = cache.path();
    context.services.fetchRoutePois = supplyOf;
    const ImportedRoute lake = lakeLoop(QStringLiteral("Seeufer-Runde"), QStringLiteral("seeufer.gpx"), 1.0);
    const ImportedRoute hills = lakeLoop(QStringLiteral("Hügelschleife"), hillsFile, 1.6);
    const ImportedRoute dateLine = dateLineRide();
    const struct {
        QString name;
        QList<ImportedRoute> routes;
        bool map;
        bool scrolledToEnd = false;
    } variants[] = {{QStringLiteral("demo"), {}, true},
                    {QStringLiteral("map"), {lake}, true},
                    {QStringLiteral("sketch"), {lake}, false},
                    {QStringLiteral("two"), {lake, hills}, true},
                    {QStringLiteral("partial"), {hills}, true, true},
                    {QStringLiteral("dateline"), {dateLine}, true},
                    {QStringLiteral("dateline-sketch"), {dateLine}, false}};
    for (const auto &variant : variants) {
        // Map switch and routes are set before the screen is built. The previous host is already
        // gone by then, as it lives for one pass of the loop.
        state.mapTilesEnabled.set(variant.map);
        state.importedRoutes.set(makeShared<QList<ImportedRoute>>(variant.routes));
        auto *screen = new ui::RoutesScreen(context);
        const auto host = onPaper(screen, size);
        settle(1200); // the supply search and the tiles
        if (variant.scrolledToEnd) {
            // Done after the long wait, since the scroll range depends on content that arrives
            // during it.
            screen->verticalScrollBar()->setValue(screen->verticalScrollBar()->maximum());
            settle(100);
        }
        shot.save(host.get(), QStringLiteral("routes-") + variant.name + suffix);
    }
    state.mapTilesEnabled.set(true);
    state.importedRoutes.set(makeShared<QList<ImportedRoute>>());
    // Clears all services, including any the caller had set, and must come before tiles and cache
    // are destroyed.
    context.services = {};
}

} // namespace tw::app
