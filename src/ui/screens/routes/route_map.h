#pragma once

#include "core/records/imported_route.h"
#include "routes/route_poi.h"
#include "ui/map/web_mercator.h"

#include <QWidget>

#include <optional>

namespace tw::ui {

struct AppContext;

namespace map {
class MapButton;
class SlippyMap;
class TileSource;
} // namespace map

// One route on the OpenStreetMap tile map: the track with its direction, start and end,
// the supply points, and on request the athlete's own position with a hint about the
// next supply. Zoom in, zoom out and locate sit at the top right. What it shows can change
// underneath the athlete, who keeps the view, the own position and the loaded tiles.
class RouteMap : public QWidget {
    Q_OBJECT
public:
    static constexpr int mapHeight = 320;

    RouteMap(AppContext &context, ImportedRoute route, QList<RoutePoi> pois, QWidget *parent = nullptr);

    map::SlippyMap *map() const { return map_; }
    const QString &fileName() const { return route_.fileName; }
    // The same route again, perhaps read anew; the camera stays where it is.
    void setRoute(ImportedRoute route);
    void setPois(QList<RoutePoi> pois);
    void zoomBy(int step);
    // Asks for the own position, moves there and says where on the route that is.
    void locate();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showLine();
    void showMarkers();
    void showPosition(const map::GeoPoint &position);

    AppContext &context_;
    ImportedRoute route_;
    QList<RoutePoi> pois_;
    map::TileSource *tiles_;
    map::SlippyMap *map_;
    QWidget *controls_;
    map::MapButton *locate_;
    std::optional<map::GeoPoint> ownPosition_;
};

} // namespace tw::ui
