#include "core/demo/demo_data.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/hr_chart.h"
#include "widget_fixture.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace tw::ui {
namespace {

constexpr int chartWidth = 400;
constexpr int chartHeight = HrChart::chartHeight;

// Where the chart puts a heart rate and a relative time (as a person measures it on screen).
double yOf(double hr) { return (chartHeight - 18) - (hr - 80) / 110 * (chartHeight - 22); }
double xOf(double t) { return 34 + t * (chartWidth - 34); }

DemoActivity activity(const QString &title, int avgHr, int daysAgo = 3) {
    return {daysAgo, QStringLiteral("laufen"), title, 10.0, 50, avgHr, 60, QString()};
}

HrChartPainter curve(QList<int> series, int avgHr = 140, bool interval = false) {
    const Tokens &t = Tokens::light();
    return HrChartPainter(3, avgHr, 50, interval, t.line, t.muted, std::move(series));
}

// The chart on a white card, at the given device pixel ratio.
QImage renderChart(HrChart &chart, double dpr = 1.0) {
    chart.setPalette(themePalette(false));
    chart.resize(chartWidth, chartHeight);
    QImage image(QSize(chartWidth, chartHeight) * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    chart.render(&image, {}, {}, QWidget::DrawChildren); // on the white card, not the page's paper
    return image;
}

// The pixel whose centre lies nearest to (x(t), y(hr)).
QRgb pixelAt(const QImage &image, double t, double hr) {
    return image.pixel(static_cast<int>(xOf(t)), static_cast<int>(yOf(hr)));
}

QColor mix(const QColor &a, const QColor &b, double f) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * f, a.greenF() + (b.greenF() - a.greenF()) * f,
                            a.blueF() + (b.blueF() - a.blueF()) * f);
}

TEST(HrZoneColour, GreenThroughAmberToRed) {
    const struct {
        double hr;
        QColor expected;
    } cases[] = {
        {60, fixed::good},
        {138.2, fixed::good},
        {100 + 0.575 * 85, mix(fixed::good, fixed::warn, 0.5)}, // halfway into the amber blend
        {159.5, fixed::warn},
        {100 + 0.85 * 85, mix(fixed::warn, fixed::bad, 0.5)},
        {185, fixed::bad},
        {230, fixed::bad}, // beyond the top stays red
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hr);
        EXPECT_LE(test::distance(HrChartPainter::zoneColor(c.hr).rgb(), c.expected), 3);
    }
}

TEST(HrAt, RealSeriesIsInterpolatedAndClamped) {
    const struct {
        QList<int> series;
        double t;
        double expected;
    } cases[] = {
        {{100, 160}, 0.0, 100},  {{100, 160}, 0.5, 130},     {{100, 160}, 1.0, 160}, // two values: a ramp
        {{100, 120, 180}, 0.75, 150}, {{100, 120, 180}, 0.25, 110},
        {{40, 120}, 0.0, 82},    {{120, 200}, 1.0, 188}, // outliers held at the plot's edges
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(curve(c.series).hrAt(c.t), c.expected, 1e-9);
    }
}

TEST(HrAt, FewerThanTwoValuesGiveTheSyntheticCurve) {
    const HrChartPainter none = curve({});
    const HrChartPainter one = curve({150});
    for (double t : {0.0, 0.3, 0.95})
        EXPECT_DOUBLE_EQ(one.hrAt(t), none.hrAt(t));
    // Warm-up: starts well below the average and rises towards it.
    EXPECT_LT(none.hrAt(0.0), 140 - 20);
    EXPECT_GT(none.hrAt(0.5), 140);
    // Cool-down over the last tenth.
    EXPECT_LT(none.hrAt(1.0), none.hrAt(0.9) - 10);
    // Held between 88 and 182.
    EXPECT_DOUBLE_EQ(curve({}, 60).hrAt(0.0), 88);
    EXPECT_DOUBLE_EQ(curve({}, 250).hrAt(0.5), 182);
}

TEST(HrAt, IntervalSessionsGetThreeHumps) {
    const HrChartPainter steady = curve({}, 140, false);
    const HrChartPainter interval = curve({}, 140, true);
    for (double hump : {1.0 / 12, 5.0 / 12, 9.0 / 12})
        EXPECT_NEAR(interval.hrAt(hump) - steady.hrAt(hump), 16, 1e-9);
    for (double trough : {3.0 / 12, 7.0 / 12, 11.0 / 12})
        EXPECT_NEAR(interval.hrAt(trough) - steady.hrAt(trough), 0, 1e-9);
}

TEST(HrChart, IntervalTitlesAreRecognisedByTheirWords) {
    const struct {
        const char *title;
        bool interval;
    } cases[] = {
        {"Schwellenlauf 3 × 10 min", true},
        {"CSS-Intervalle 10 × 100 m", true},
        {"Sweet-Spot 3 × 12 min", false},
        {"schwellenlauf", false}, // exact case only
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(isIntervalTitle(QString::fromUtf8(c.title)), c.interval);
    }
}

TEST(HrChart, SeriesOutliersAreDrawnAtThePlotEdges) {
    // 40 → 200 bpm: the line lies flat at 82 at the start and at 188 at the end.
    HrChart chart(activity(QStringLiteral("Lauf (Import)"), 130), {40, 200});
    const QImage image = renderChart(chart);
    EXPECT_LE(test::distance(pixelAt(image, 0.1, 82), HrChartPainter::zoneColor(82)), 6);
    EXPECT_LE(test::distance(pixelAt(image, 0.97, 188), HrChartPainter::zoneColor(188)), 6);
}

TEST(HrChart, AreaIsTintedByTheAverageZone) {
    for (int avg : {130, 185}) {
        SCOPED_TRACE(avg);
        HrChart chart(activity(QStringLiteral("Dauerlauf locker"), avg), {});
        const QImage image = renderChart(chart);
        // Just above the plot's bottom, under every point of the curve.
        const QRgb inside = pixelAt(image, 0.5, 82);
        const QColor expected = mix(Qt::white, HrChartPainter::zoneColor(avg), 0.08);
        EXPECT_LE(test::distance(inside, expected), 4);
    }
}

TEST(HrChart, StaysCrispOnHighDensityScreens) {
    HrChart chart(activity(QStringLiteral("Lauf (Import)"), 130), {120, 120});
    const QImage image = renderChart(chart, 2.0);
    ASSERT_EQ(image.size(), QSize(2 * chartWidth, 2 * chartHeight));
    // A flat line 2.4 wide covers at least four device pixels in full colour.
    const int x = static_cast<int>(2 * xOf(0.5));
    const int centre = static_cast<int>(2 * yOf(120));
    int solid = 0;
    for (int y = centre - 5; y <= centre + 5; ++y)
        solid += test::distance(image.pixel(x, y), HrChartPainter::zoneColor(120)) <= 6;
    EXPECT_GE(solid, 4);
}

} // namespace
} // namespace tw::ui
