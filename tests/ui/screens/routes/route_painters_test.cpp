#include "route_fixture.h"
#include "ui/screens/routes/elevation_painter.h"
#include "ui/screens/routes/route_painter.h"
#include "ui/theme/tokens.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

const QColor ink(0x1B, 0x19, 0x17);
const QColor grid(0xE4, 0xE0, 0xDA);

QImage paintedRoute(const std::optional<QList<RoutePoint>> &points, QSize size = {300, 240}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    RoutePainter(ink, grid, points).paint(painter, size);
    return image;
}

TEST(RoutePainter, DemoLoopWithItsThreeMarkers) {
    const QImage image = paintedRoute(std::nullopt);
    const QSizeF size(300, 240);
    // t = 0.5 is the accent square, t = 0.29 and 0.75 blue dots, each on a white disc.
    EXPECT_LT(test::distance(image.pixel(demoLoopPoint(0.5, size).toPoint()), fixed::accent), 30);
    EXPECT_LT(test::distance(image.pixel(demoLoopPoint(0.29, size).toPoint()), fixed::blue), 30);
    EXPECT_LT(test::distance(image.pixel(demoLoopPoint(0.75, size).toPoint()), fixed::blue), 30);
    const QPointF start = demoLoopPoint(0, size); // ink dot with a white centre
    EXPECT_LT(test::distance(image.pixel(start.toPoint()), Qt::white), 30);
    EXPECT_LT(test::distance(image.pixel((start + QPointF(5, 0)).toPoint()), ink), 30);
}

TEST(RoutePainter, RouteIsCentredAndScaledToFit) {
    // 1.9 km north with a bend east half way: taller than wide, so the height sets the scale.
    QList<RoutePoint> points = test::northbound(20).points;
    for (int i = 10; i < 20; ++i)
        points[i].lon += 0.002;
    const RoutePainter painter(ink, grid, points);
    const QList<QPointF> drawn = painter.trackPoints({300, 240});
    double top = 1e9, bottom = -1e9, left = 1e9, right = -1e9;
    for (const QPointF &p : drawn) {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
        left = std::min(left, p.x());
        right = std::max(right, p.x());
    }
    EXPECT_NEAR(bottom - top, 0.86 * 240, 0.01);
    EXPECT_NEAR((top + bottom) / 2, 120, 0.01);
    EXPECT_NEAR((left + right) / 2, 150, 0.01);
    EXPECT_GT(drawn.first().y(), drawn.last().y()); // north is up

    // A track straight north stays on the canvas, in its middle.
    const QList<QPointF> straight = RoutePainter(ink, grid, test::northbound(20).points).trackPoints({300, 240});
    for (const QPointF &p : straight)
        EXPECT_NEAR(p.x(), 150, 0.01);
    EXPECT_NEAR((straight.first().y() + straight.last().y()) / 2, 120, 0.01);
}

TEST(RoutePainter, ARouteOverTheDateLineKeepsItsShape) {
    const QList<QPointF> drawn = RoutePainter(ink, grid, test::dateLineRoute().points).trackPoints({300, 240});
    ASSERT_EQ(drawn.size(), 11);
    // Eastwards in even steps, across 86 % of the width: no jump across the canvas.
    EXPECT_NEAR(drawn.last().x() - drawn.first().x(), 0.86 * 300, 0.01);
    for (qsizetype i = 1; i < drawn.size(); ++i)
        EXPECT_NEAR(drawn[i].x() - drawn[i - 1].x(), 0.086 * 300, 0.5) << i;
}

TEST(ElevationPainter, AFlatRouteLiesOnTheMiddleLineWithLinesSeventeenMetresApart) {
    ImportedRoute flat = test::northbound(50);
    for (RoutePoint &p : flat.points)
        p.ele = 100;
    const ElevationScale scale = elevationScale(flat);
    // A 40 m window around 100, widened by 12 % on each side: 75.2 .. 124.8.
    EXPECT_NEAR(scale.bottom, 75.2, 1e-9);
    EXPECT_NEAR(scale.range, 49.6, 1e-9);
    EXPECT_NEAR(scale.bottom + 0.15 * scale.range, 100 - 17.36, 1e-9);
    EXPECT_NEAR(scale.bottom + 0.85 * scale.range, 100 + 17.36, 1e-9);

    const QSize size(400, 110);
    const double middle = ElevationPainter::yOf(100, scale, size.height());
    EXPECT_NEAR(middle, (94.0 + 4) / 2, 1e-9); // half way between the baseline and the top
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    ElevationPainter(ink, grid, QColor(0x6E, 0x69, 0x61), flat).paint(painter, QSizeF(size));
    painter.end();
    EXPECT_LT(test::distance(image.pixel(300, qRound(middle)), ink), 40);
    EXPECT_GT(test::distance(image.pixel(300, qRound(middle) + 20), ink), 200);
}

TEST(ElevationPainter, DemoProfileOverFortyTwoKilometres) {
    const ElevationScale scale = elevationScale(std::nullopt);
    EXPECT_EQ(scale.values.size(), 121);
    EXPECT_DOUBLE_EQ(scale.km, 42.3);
    // E(0) = 120 + 95 e^(−(4.5 × 0.33)²) + 60 e^(−(6 × 0.7)²) + 0 ≈ 130.47.
    EXPECT_NEAR(scale.values.first(), 130.47, 0.01);
}

} // namespace
} // namespace tw::ui
