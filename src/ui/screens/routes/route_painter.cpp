/*
 * Draws a route as a bare shape without a map. trackPoints projects the coordinates onto the
 * canvas, or yields the demo loop when there are fewer than two points, and paint lays grid,
 * track, arrows and start mark over each other in that order. Arrows and start mark rely on
 * trackPoints returning at least two points. The widget creates a new painter for each paint
 * event, so the sketch follows its size and theme.
 */
#include "ui/screens/routes/route_painter.h"

#include "core/geo_distance.h"
#include "ui/theme/tokens.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tw::ui {

namespace {

constexpr int maxSketchPoints = 240;

void paintGrid(QPainter &painter, QSizeF size, const QColor &grid) {
    QColor line = grid;
    // Scales the colour's own alpha, so a grid colour that is already translucent becomes fainter
    // still.
    line.setAlphaF(0.6 * grid.alphaF());
    painter.setPen(QPen(line, 1));
    // Only inner lines are drawn, dividing the canvas into 6 by 4 cells without a frame.
    for (int i = 1; i <= 5; ++i)
        painter.drawLine(QPointF(size.width() * i / 6, 0), QPointF(size.width() * i / 6, size.height()));
    for (int i = 1; i <= 3; ++i)
        painter.drawLine(QPointF(0, size.height() * i / 4), QPointF(size.width(), size.height() * i / 4));
}

void paintArrows(QPainter &painter, const QList<QPointF> &points, const QColor &ink) {
    const auto n = static_cast<int>(points.size());
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    for (double fraction : {0.15, 0.4, 0.65, 0.9}) {
        // Needs at least two points, since clamp requires its lower bound not to exceed the upper.
        // The 141 points of the demo loop give indexes 21, 56, 91 and 126.
        const int j = std::clamp(static_cast<int>(std::floor(n * fraction)), 1, n - 1);
        const QPointF tip = points[j];
        const QPointF d = tip - points[j - 1];
        // Points less than half a pixel apart give no dependable direction, so that arrow is left
        // out.
        if (std::hypot(d.x(), d.y()) < 0.5)
            continue;
        const double theta = std::atan2(d.y(), d.x());
        // An angle of 2.6 radians is about 149 degrees from the direction of travel, which puts
        // the two rear corners roughly 7 pixels behind the tip and 4 to either side.
        const QPolygonF head{tip, tip + 8 * QPointF(std::cos(theta + 2.6), std::sin(theta + 2.6)),
                             tip + 8 * QPointF(std::cos(theta - 2.6), std::sin(theta - 2.6))};
        painter.drawPolygon(head);
    }
}

// The white disc goes first to hide the track beneath, then come the coloured ring and the symbol.
void paintDemoMarker(QPainter &painter, QPointF at, const QColor &colour, bool square) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(at, 9, 9);
    painter.setPen(QPen(colour, 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, 9, 9);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    if (square)
        painter.drawRect(QRectF(at - QPointF(3.25, 3.25), QSizeF(6.5, 6.5)));
    else
        painter.drawEllipse(at, 3.4, 3.4);
}

} // namespace

// The sines use whole multiples of x, so t = 0 and t = 1 meet and the loop closes. The radius
// stays below 0.9, which keeps the curve inside the canvas.
QPointF demoLoopPoint(double t, QSizeF size) {
    const double x = 2 * std::numbers::pi * t;
    const double r = 0.68 + 0.16 * std::sin(2 * x + 1) + 0.06 * std::sin(5 * x);
    return {size.width() * (0.5 + 0.42 * r * std::cos(x)), size.height() * (0.5 + 0.4 * r * std::sin(x))};
}

RoutePainter::RoutePainter(QColor ink, QColor grid, std::optional<QList<RoutePoint>> points)
    : ink_(std::move(ink)), grid_(std::move(grid)), points_(std::move(points)) {}

QList<QPointF> RoutePainter::trackPoints(QSizeF size) const {
    QList<QPointF> out;
    if (!points_ || points_->size() < 2) {
        for (int i = 0; i <= 140; ++i)
            out.append(demoLoopPoint(i / 140.0, size));
        return out;
    }
    const QList<RoutePoint> &points = *points_;
    double meanLat = 0;
    for (const RoutePoint &p : points)
        meanLat += p.lat;
    // A degree of longitude shrinks with the cosine of the latitude. At a mean of 60 degrees k is
    // 0.5, so one degree east is drawn half as long as one degree north.
    const double k = std::cos(meanLat / static_cast<double>(points.size()) * std::numbers::pi / 180);
    // Unwrapped from the first point on, a track across the 180th meridian keeps its shape.
    std::vector<double> lons;
    lons.reserve(static_cast<size_t>(points.size()));
    // Each longitude is taken relative to the one before: 179.9 followed by -179.9 continues as
    // 180.1.
    for (const RoutePoint &p : points)
        lons.push_back(nearestLongitude(p.lon, lons.empty() ? p.lon : lons.back()));
    // Latitude is negated because screen y grows downwards and north should be up. The bounds
    // cover all points, including those the step below skips.
    double minX = lons.front() * k, maxX = minX, minY = -points.first().lat, maxY = minY;
    for (qsizetype i = 0; i < points.size(); ++i) {
        minX = std::min(minX, lons[static_cast<size_t>(i)] * k);
        maxX = std::max(maxX, lons[static_cast<size_t>(i)] * k);
        minY = std::min(minY, -points[i].lat);
        maxY = std::max(maxY, -points[i].lat);
    }
    // A span of 0 (a track straight north or east) counts as 1 for the scale only; centred on
    // its real span, such a track stays in the middle of the canvas instead of off its edge.
    const double spanX = maxX - minX;
    const double spanY = maxY - minY;
    // One scale for both axes keeps the shape, and 0.86 leaves a margin. Spans of 2 by 1 on a 400
    // by 240 canvas give 172, so the track is 344 by 172 pixels with 28 free at the left and 34 at
    // the top.
    const double s = 0.86 * std::min(size.width() / (spanX > 0 ? spanX : 1), size.height() / (spanY > 0 ? spanY : 1));
    const qsizetype step = std::max<qsizetype>(1, points.size() / maxSketchPoints);
    for (qsizetype i = 0; i < points.size(); i += step)
        out.append({(lons[static_cast<size_t>(i)] * k - minX) * s + (size.width() - spanX * s) / 2,
                    (-points[i].lat - minY) * s + (size.height() - spanY * s) / 2});
    return out;
}

void RoutePainter::paint(QPainter &painter, QSizeF size) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintGrid(painter, size, grid_);
    const QList<QPointF> points = trackPoints(size);
    painter.setPen(QPen(ink_, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF(points));
    paintArrows(painter, points, ink_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink_);
    // Drawn after track and arrows so that the ring stays visible on top of them.
    painter.drawEllipse(points.first(), 7, 7);
    painter.setBrush(Qt::white);
    painter.drawEllipse(points.first(), 3, 3);
    if (!points_) {
        // Computed with the same function and size as the loop itself, so the markers lie on the
        // line at any canvas size.
        paintDemoMarker(painter, demoLoopPoint(0.29, size), fixed::blue, false);
        paintDemoMarker(painter, demoLoopPoint(0.75, size), fixed::blue, false);
        paintDemoMarker(painter, demoLoopPoint(0.5, size), fixed::accent, true);
    }
    painter.restore();
}

RouteSketch::RouteSketch(std::optional<QList<RoutePoint>> points, QWidget *parent)
    : QWidget(parent), points_(std::move(points)) {
    setObjectName(QStringLiteral("routeSketch"));
    setFixedHeight(240);
}

void RouteSketch::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    RoutePainter(t.ink, t.line, points_).paint(painter, size());
}

} // namespace tw::ui
