/*
 * Builds the map widget of a route and keeps its line, markers and camera in step with the data.
 * Route, supply points and own position are held as members, and showMarkers rebuilds the whole
 * marker list from them whenever one changes. Only the constructor fits the camera to the route;
 * later data changes redraw without moving it. Locating runs asynchronously: locate marks its
 * button busy, askPosition waits for the answer, and showPosition stores it, moves the map and
 * shows the message.
 */
#include "ui/screens/routes/route_map.h"

#include "net/endpoints.h"
#include "ui/app_context.h"
#include "ui/map/map_button.h"
#include "ui/map/slippy_map.h"
#include "ui/map/tile_source.h"
#include "ui/screens/routes/route_locator.h"
#include "ui/screens/routes/route_markers.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/snack_bar.h"

#include <QCoroTask>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace tw::ui {

namespace {

constexpr int fitMargin = 28;
constexpr int controlsInset = 10;
constexpr int locateMinZoom = 13;

// A template set in the services takes precedence over the one from the environment.
QString tileTemplate(const AppContext &context) {
    return context.services.mapTiles.isEmpty() ? Endpoints::fromEnvironment().mapTiles : context.services.mapTiles;
}

QList<map::GeoPoint> coordinates(const QList<RoutePoint> &points) {
    QList<map::GeoPoint> out;
    out.reserve(points.size());
    for (const RoutePoint &p : points)
        out.append({p.lat, p.lon});
    return out;
}

// The map can be destroyed while the position is awaited. The QPointer is a by-value parameter, so
// it lives in the coroutine and turns null then, and the callback, which captures the raw map
// pointer, is not run. The context is held by reference and must outlive the wait. Without a
// position service the callback runs at once with no position.
QCoro::Task<> askPosition(QPointer<RouteMap> map, AppContext &context,
                          std::function<void(std::optional<map::GeoPoint>)> answered) {
    std::optional<GeoPosition> position;
    if (context.services.currentPosition)
        position = co_await context.services.currentPosition();
    if (map)
        answered(position ? std::optional<map::GeoPoint>({position->latitude, position->longitude}) : std::nullopt);
}

} // namespace

// tiles_ is declared before map_ and therefore initialised first, which matters because map_
// receives it. The controls are a child outside the layout, so they float over the map.
RouteMap::RouteMap(AppContext &context, ImportedRoute route, QList<RoutePoi> pois, QWidget *parent)
    : QWidget(parent), context_(context), route_(std::move(route)), pois_(std::move(pois)),
      tiles_(new map::TileSource(tileTemplate(context), tileCacheFolder(context.services), this)), map_(new map::SlippyMap(tiles_, this)),
      controls_(new QWidget(this)), locate_(new map::MapButton(QStringLiteral("locate"), QStringLiteral("Eigener Standort"))) {
    setObjectName(QStringLiteral("routeMap"));
    setFixedHeight(mapHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(map_);
    map_->setCornerRadius(12);
    map_->setAttribution(QStringLiteral("© OpenStreetMap-Mitwirkende"));
    showLine();
    map_->fitTo(coordinates(route_.points), fitMargin);
    showMarkers();

    auto *column = new QVBoxLayout(controls_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *in = new map::MapButton(QStringLiteral("plus"), QStringLiteral("Hineinzoomen"));
    in->setObjectName(QStringLiteral("zoomIn"));
    auto *out = new map::MapButton(QStringLiteral("minus"), QStringLiteral("Herauszoomen"));
    out->setObjectName(QStringLiteral("zoomOut"));
    locate_->setObjectName(QStringLiteral("locate"));
    // The buttons are created without a parent; adding them to the layout hands them to controls_,
    // which then owns them.
    for (auto *button : {in, out, locate_})
        column->addWidget(button);
    connect(in, &QAbstractButton::clicked, this, [this] { zoomBy(1); });
    connect(out, &QAbstractButton::clicked, this, [this] { zoomBy(-1); });
    connect(locate_, &QAbstractButton::clicked, this, &RouteMap::locate);
    // No layout sizes this widget, so it must take its size from the buttons here; resizeEvent
    // uses that width to place it.
    controls_->adjustSize();
    controls_->raise();
}

void RouteMap::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    controls_->move(width() - controlsInset - controls_->width(), controlsInset);
}

// The route is stored even when its points are unchanged, so that fileName stays current, but line
// and markers are rebuilt only for a changed track.
void RouteMap::setRoute(ImportedRoute route) {
    const bool moved = route.points != route_.points;
    route_ = std::move(route);
    if (moved) {
        showLine();
        showMarkers();
    }
}

void RouteMap::setPois(QList<RoutePoi> pois) {
    pois_ = std::move(pois);
    showMarkers();
}

void RouteMap::showLine() { map_->setLine({coordinates(route_.points), fixed::accent, 4, Qt::white, 1.5}); }

void RouteMap::zoomBy(int step) { map_->moveTo(map_->center(), std::clamp(map_->zoom() + step, map::minZoom, map::maxZoom)); }

// Replaces the full set of markers, so anything left out here disappears from the map. The own
// position is added again each time and thus survives a change of route or supply points.
void RouteMap::showMarkers() {
    const double ratio = devicePixelRatioF();
    QList<map::SlippyMap::Marker> markers = directionMarkers(route_.points, ratio);
    markers += supplyMarkers(pois_, ratio);
    if (!route_.points.isEmpty()) {
        markers.append({{route_.points.first().lat, route_.points.first().lon}, startMarker(ratio), QString()});
        markers.append({{route_.points.last().lat, route_.points.last().lon}, endMarker(ratio), QString()});
    }
    if (ownPosition_)
        markers.append({*ownPosition_, ownPositionMarker(ratio), QString()});
    map_->setMarkers(std::move(markers));
}

void RouteMap::locate() {
    if (locate_->busy())
        return;
    // Must come before askPosition: an immediate answer would otherwise clear the busy state first
    // and leave the button busy for good.
    locate_->setBusy(true, QString::fromUtf8("Standort wird gesucht …"));
    askPosition(this, context_, [this](std::optional<map::GeoPoint> position) {
        locate_->setBusy(false);
        if (position)
            showPosition(*position);
        // An answer after the athlete has moved on says nothing.
        else if (isVisible())
            SnackBar::show(this, QString::fromUtf8("Standort nicht verfügbar — bitte Ortung freigeben (beim ersten Mal "
                                                   "fragt das System nach)."));
    });
}

void RouteMap::showPosition(const map::GeoPoint &position) {
    ownPosition_ = position;
    showMarkers();
    // Zooms in to at least 13 but never out: from zoom 10 it goes to 13, while 15 stays 15.
    map_->moveTo(position, std::max(map_->zoom(), static_cast<double>(locateMinZoom)));
    // Marker and camera are updated even on a hidden map, so they are right when it is shown
    // again; only the message is dropped.
    if (!isVisible())
        return;
    const LocateMessage message = locateMessage(route_.points, pois_, position.lat, position.lon);
    SnackBar::show(this, message.text, message.shownMs);
}

} // namespace tw::ui
