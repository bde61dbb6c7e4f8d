/*
 * Reduces a route to a short list of elevations plus a padded value range, then draws that as a
 * labelled profile. elevationScale runs once, when an ElevationPainter is built, and both the grid
 * and the curve go through yOf with that same scale, so labels and line always agree. The widget
 * builds a new painter on every paint event, which picks up the current theme colours and size.
 */
#include "ui/screens/routes/elevation_painter.h"

#include "core/whole_number.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tw::ui {

namespace {

constexpr double left = 38;
constexpr double top = 4;
// Divides the point count into a step and is no hard cap: 500 points give step 3 and 167 values,
// 319 points give step 1 and all 319.
constexpr int maxValues = 160;

// Takes x from 0 to 1: a broad hill around 0.33, a narrower one around 0.7 and a small ripple on a
// base of 120.
double demoElevation(double x) {
    return 120 + 95 * std::exp(-std::pow(4.5 * (x - 0.33), 2)) + 60 * std::exp(-std::pow(6 * (x - 0.7), 2)) +
           12 * std::sin(22 * x);
}

} // namespace

// Either branch appends at least two values, which the dereferenced min_element and max_element
// below depend on. A route with fewer than two points is treated like no route.
ElevationScale elevationScale(const std::optional<ImportedRoute> &route) {
    ElevationScale scale;
    if (route && route->points.size() >= 2) {
        const qsizetype step = std::max<qsizetype>(1, route->points.size() / maxValues);
        for (qsizetype i = 0; i < route->points.size(); i += step)
            scale.values.append(route->points[i].ele);
        scale.km = route->km;
    } else {
        for (int i = 0; i <= 120; ++i)
            scale.values.append(demoElevation(i / 120.0));
        scale.km = 42.3;
    }
    double lo = *std::min_element(scale.values.cbegin(), scale.values.cend());
    double hi = *std::max_element(scale.values.cbegin(), scale.values.cend());
    if (hi - lo < 40) { // a flat route still gets a 40-metre window around its level
        const double middle = (lo + hi) / 2;
        lo = middle - 20;
        hi = middle + 20;
    }
    // Values from 100 to 110 are first widened to 85..125, then padded by 4.8 on both sides, so
    // bottom is 80.2 and range 49.6.
    const double pad = (hi - lo) * 0.12;
    scale.bottom = lo - pad;
    scale.range = hi + pad - scale.bottom;
    return scale;
}

ElevationPainter::ElevationPainter(QColor ink, QColor grid, QColor label, std::optional<ImportedRoute> route)
    : ink_(std::move(ink)), grid_(std::move(grid)), label_(std::move(label)), scale_(elevationScale(route)) {}

// Screen y grows downwards, so larger values give smaller results. At height 110 the bottom value
// lands on 94 and bottom + range on 4; the 16 pixels below stay free for the distance labels.
double ElevationPainter::yOf(double value, const ElevationScale &scale, double height) {
    const double baseline = height - 16;
    return baseline - (value - scale.bottom) / scale.range * (baseline - top);
}

void ElevationPainter::paint(QPainter &painter, QSizeF size) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    painter.setFont(interStyle(9.5, std::nullopt, 500).font);
    // The lines sit at 15, 50 and 85 % of the padded range.
    for (int i = 0; i < 3; ++i) {
        const double value = scale_.bottom + (0.15 + 0.35 * i) * scale_.range;
        const double y = yOf(value, scale_, h);
        painter.setPen(QPen(grid_, 1));
        painter.drawLine(QPointF(left, y), QPointF(w, y));
        painter.setPen(label_);
        // Text placed by its top-left corner, as the layout gives it.
        painter.drawText(QPointF(0, y - 6 + painter.fontMetrics().ascent()),
                         QString::number(roundedWhole(value)) + QStringLiteral(" m"));
    }
    painter.setPen(label_);
    for (double fraction : {0.0, 0.5, 1.0}) {
        QString text = QString::number(roundedWhole(scale_.km * fraction));
        double x = left + (w - left) * fraction;
        // The last label would start at the right edge, so it moves left to make room for its text
        // and unit.
        if (fraction == 1.0) {
            text += QStringLiteral(" km");
            x -= 32;
        }
        painter.drawText(QPointF(x, h - 12 + painter.fontMetrics().ascent()), text);
    }

    const auto n = scale_.values.size();
    QPolygonF profile;
    for (qsizetype i = 0; i < n; ++i)
        profile.append({left + (w - left) * (n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0),
                        yOf(scale_.values[i], scale_, h)});
    const double baseline = h - 16;
    // The area needs the two baseline corners to close, while the outline is drawn from the bare
    // profile so that no line runs down the sides.
    QPainterPath area;
    area.moveTo(left, baseline);
    for (const QPointF &p : std::as_const(profile))
        area.lineTo(p);
    area.lineTo(w, baseline);
    area.closeSubpath();
    painter.fillPath(area, withOpacity(ink_, 0.07));
    painter.setPen(QPen(ink_, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(profile);
    painter.restore();
}

ElevationChart::ElevationChart(std::optional<ImportedRoute> route, QWidget *parent)
    : QWidget(parent), route_(std::move(route)) {
    setObjectName(QStringLiteral("elevationChart"));
    setFixedHeight(110);
}

void ElevationChart::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    ElevationPainter(t.ink, t.line, t.muted, route_).paint(painter, size());
}

} // namespace tw::ui
