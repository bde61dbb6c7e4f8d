/*
 * Paints the route map's marker pictures and turns route and supply points into marker lists for
 * the map. Each picture starts as a transparent canvas with the painter's origin moved to its
 * centre, so shapes are placed around (0, 0) and later ones cover earlier ones. Sizes are in
 * logical pixels; the pixel ratio only adds resolution. No picture is kept here between calls.
 */
#include "ui/screens/routes/route_markers.h"

#include "core/german_number.h"
#include "ui/theme/icons.h"
#include "ui/theme/tokens.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw::ui {

namespace {

// The top byte is the alpha, here fully opaque. Arrow, start mark and end mark share this ink.
const QColor markerInk = QColor::fromRgba(0xFF1B1917);

// A transparent square canvas of size logical pixels, centred on the origin.
QPixmap canvas(double size, double pixelRatio) {
    // Rounded up so that a fractional ratio cuts nothing off: 34 logical pixels at ratio 1.25 are
    // 42.5, which gives 43 device pixels.
    QPixmap pixmap(QSize(static_cast<int>(std::ceil(size * pixelRatio)), static_cast<int>(std::ceil(size * pixelRatio))));
    // Set before a painter opens the pixmap, so that all drawing after it counts in logical
    // pixels.
    pixmap.setDevicePixelRatio(pixelRatio);
    // A new QPixmap has undefined content until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void beginCentred(QPainter &painter, double size) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(size / 2, size / 2);
}

// A soft shadow under a disc: rings of falling opacity out to the blur radius.
void softShadow(QPainter &painter, double radius, double opacity, double blur) {
    QRadialGradient glow(QPointF(0, 1), radius + blur);
    QColor dark(0, 0, 0, static_cast<int>(255 * opacity));
    QColor clear(0, 0, 0, 0);
    // Full darkness holds up to the disc's edge and fades from there: radius 13 with blur 3 puts
    // this stop at 13 / 16 = 0.8125. The centre lies one pixel low, so the shadow shows more below
    // the disc.
    glow.setColorAt(radius / (radius + blur), dark);
    glow.setColorAt(1, clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(0, 1), radius + blur, radius + blur);
}

// A disc with a border drawn inside its edge.
void disc(QPainter &painter, double diameter, const QColor &fill, const QColor &border, double borderWidth) {
    const double r = diameter / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(border);
    // The border is a full disc that the smaller fill then covers, so the fill has to be opaque.
    // The diameter is the outer one: 18 with a border of 2.5 leaves 13 for the fill.
    painter.drawEllipse(QPointF(0, 0), r, r);
    painter.setBrush(fill);
    painter.drawEllipse(QPointF(0, 0), r - borderWidth, r - borderWidth);
}

} // namespace

QPixmap directionArrow(double clockwiseRadians, double pixelRatio) {
    constexpr double size = 20;
    constexpr int icon = 15;
    QPixmap pixmap = canvas(size, pixelRatio);
    QPainter painter(&pixmap);
    beginCentred(painter, size);
    // QPainter turns in degrees, clockwise on screen, and about the centre because the origin was
    // moved there first. Zero leaves the arrow as the icon is drawn.
    painter.rotate(clockwiseRadians * 180 / std::numbers::pi);
    painter.drawPixmap(QPointF(-icon / 2.0, -icon / 2.0), iconPixmap(QStringLiteral("arrow-up"), markerInk, icon, pixelRatio));
    return pixmap;
}

QPixmap supplyMarker(const QString &kind, double pixelRatio) {
    constexpr double size = 26;
    constexpr int icon = 13;
    // Any kind other than "water" gets the basket and the accent colour.
    const bool water = kind == QLatin1String("water");
    const QColor colour = water ? fixed::blue : fixed::accent;
    // The shadow reaches 13 + 3 + 1 = 17 below the centre, exactly half of the 34 wide canvas; a
    // larger blur needs a larger margin.
    QPixmap pixmap = canvas(size + 8, pixelRatio); // room for the shadow
    QPainter painter(&pixmap);
    beginCentred(painter, size + 8);
    softShadow(painter, size / 2, 0.26, 3);
    disc(painter, size, Qt::white, colour, 2);
    painter.drawPixmap(QPointF(-icon / 2.0, -icon / 2.0),
                       iconPixmap(water ? QStringLiteral("droplet") : QStringLiteral("shopping-basket"), colour, icon,
                                  pixelRatio));
    return pixmap;
}

// Dark inside a white border; the end mark swaps the two colours.
QPixmap startMarker(double pixelRatio) {
    QPixmap pixmap = canvas(18, pixelRatio);
    QPainter painter(&pixmap);
    beginCentred(painter, 18);
    disc(painter, 18, markerInk, Qt::white, 2.5);
    return pixmap;
}

QPixmap endMarker(double pixelRatio) {
    QPixmap pixmap = canvas(18, pixelRatio);
    QPainter painter(&pixmap);
    beginCentred(painter, 18);
    disc(painter, 18, Qt::white, markerInk, 3);
    return pixmap;
}

QPixmap ownPositionMarker(double pixelRatio) {
    constexpr double size = 20;
    // Half of 32 is 16, just what the shadow needs: radius 10, blur 5 and the offset of 1.
    QPixmap pixmap = canvas(size + 12, pixelRatio);
    QPainter painter(&pixmap);
    beginCentred(painter, size + 12);
    softShadow(painter, size / 2, 0.38, 5);
    disc(painter, size, fixed::blue, Qt::white, 3);
    return pixmap;
}

QList<map::SlippyMap::Marker> directionMarkers(const QList<RoutePoint> &points, double pixelRatio) {
    QList<map::SlippyMap::Marker> markers;
    const auto n = static_cast<int>(points.size());
    if (n <= 10)
        return markers;
    for (double fraction : {0.18, 0.42, 0.66, 0.9}) {
        // The fractions count points, not distance, so arrows crowd where points lie close
        // together. With 11 points they give the indexes 1, 4, 7 and 9; the lower bound of 1 keeps
        // j - 1 valid.
        const int j = std::clamp(static_cast<int>(std::floor(n * fraction)), 1, n - 1);
        // The direction of travel as the map shows it: measured on the projected plane,
        // clockwise from up, so the arrow points along the track at any latitude.
        const QPointF from = map::project({points[j - 1].lat, points[j - 1].lon});
        const QPointF to = map::project({points[j].lat, points[j].lon});
        // The sideways step goes first and the upward step second, so the angle starts at up
        // instead of at the x axis: a step straight to the right gives a quarter turn clockwise.
        const double angle = std::atan2(map::nearestCopy(to.x(), from.x()) - from.x(), from.y() - to.y());
        markers.append({{points[j].lat, points[j].lon}, directionArrow(angle, pixelRatio), QString()});
    }
    return markers;
}

QList<map::SlippyMap::Marker> supplyMarkers(const QList<RoutePoi> &pois, double pixelRatio) {
    QList<map::SlippyMap::Marker> markers;
    for (const RoutePoi &poi : pois)
        markers.append({{poi.lat, poi.lon},
                        supplyMarker(poi.kind, pixelRatio),
                        poi.name + QStringLiteral(" · km ") + germanNumber(poi.km, 1)});
    return markers;
}

} // namespace tw::ui
