// The tile map with a 50,000-point route: the first full paint at the fitted zoom with
// every tile in the disk cache, and one frame of a pan with the tiles in memory.
#include "ui/map/slippy_map.h"
#include "ui/map/tile_disk_cache.h"
#include "ui/map/tile_source.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

using namespace tw::ui::map;

constexpr int routePoints = 50'000;
const QSize view(720, 320);
const QString tileTemplate = QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png");

// A long ride of 50,000 points wandering over about 60 km.
QList<GeoPoint> longRoute() {
    QList<GeoPoint> points;
    points.reserve(routePoints);
    for (int i = 0; i < routePoints; ++i) {
        const double t = static_cast<double>(i) / routePoints;
        points.append({51.0 + 0.25 * t + 0.01 * std::sin(40 * t) + 0.0005 * std::sin(900 * t),
                       7.0 + 0.3 * std::sin(2 * std::numbers::pi * t) + 0.0005 * std::cos(700 * t)});
    }
    return points;
}

QByteArray tilePng() {
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(QColor(0xF2, 0xEF, 0xE9));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The route's middle point, where the close-up looks.
GeoPoint middleOf(const QList<GeoPoint> &route) { return route[route.size() / 2]; }

void storeTiles(const QString &dir, int z, const QRectF &bounds, const QByteArray &png) {
    const double n = std::exp2(z);
    for (int x = static_cast<int>(bounds.left() * n) - 3; x <= static_cast<int>(bounds.right() * n) + 3; ++x)
        for (int y = static_cast<int>(bounds.top() * n) - 3; y <= static_cast<int>(bounds.bottom() * n) + 3; ++y)
            TileDiskCache::at(dir).store({serverFolderOf(tileTemplate), z, x, y}, png, {QDateTime::currentDateTimeUtc().addDays(30)});
}

// Every tile around the route at the zoom levels a fitted view can use, and those around its
// middle at zoom 18.
void fillCache(const QString &dir, const QList<GeoPoint> &route) {
    QList<QPointF> world;
    for (const GeoPoint &p : route)
        world.append(project(p));
    const QByteArray png = tilePng();
    for (int z = 5; z <= 12; ++z)
        storeTiles(dir, z, projectedBounds(world), png);
    const QPointF middle = project(middleOf(route));
    storeTiles(dir, 18, QRectF(middle, middle), png);
}

struct Scene {
    QTemporaryDir cache;
    QList<GeoPoint> route = longRoute();

    Scene() { fillCache(cache.path(), route); }

    // A map over the route, shown; nowhere to fetch from, so every tile comes from the disk.
    std::unique_ptr<SlippyMap> map(TileSource &tiles) const {
        auto map = std::make_unique<SlippyMap>(&tiles);
        map->resize(view);
        map->setLine({route, QColor(0xC9, 0x4F, 0x1E), 4, Qt::white, 1.5});
        map->fitTo(route, 28);
        map->show();
        return map;
    }
};

// Paints until no tile in view is missing any more: then a frame asks for none.
void paintUntilComplete(SlippyMap &map, const TileSource &tiles) {
    QElapsedTimer limit;
    limit.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        map.repaint();
    } while (tiles.inFlight() > 0 && limit.elapsed() < 10000);
}

Scene &scene() {
    static Scene instance;
    return instance;
}

void BM_FirstFullPaintFromDiskCache(benchmark::State &bench) {
    const Scene &ready = scene(); // the route and the filled cache are not part of the time
    for (auto _ : bench) {
        TileSource tiles(tileTemplate, ready.cache.path());
        const auto map = ready.map(tiles);
        paintUntilComplete(*map, tiles);
    }
}
BENCHMARK(BM_FirstFullPaintFromDiskCache)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of a pan by about a pixel: at the fitted zoom (argument 0), or at zoom 18 over the
// route's middle, where nearly all 50,000 points are kept and only the few in view may be stroked.
void BM_PanFrame(benchmark::State &bench) {
    TileSource tiles(tileTemplate, scene().cache.path());
    const auto map = scene().map(tiles);
    if (bench.range(0) > 0)
        map->moveTo(middleOf(scene().route), static_cast<double>(bench.range(0)));
    paintUntilComplete(*map, tiles);
    const double pixel = 360 / worldPixels(map->zoom()); // degrees of longitude
    int step = 0;
    for (auto _ : bench) {
        const GeoPoint c = map->center();
        map->moveTo({c.lat, c.lon + (++step % 2 ? 1 : -1) * pixel}, map->zoom());
        map->repaint();
    }
}
BENCHMARK(BM_PanFrame)->ArgName("zoom")->Arg(0)->Arg(18)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
