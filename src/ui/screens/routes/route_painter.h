#pragma once

#include "core/records/imported_route.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include <optional>

class QPainter;

namespace tw::ui {

// The sketch of a route's shape: a light grid, the track in ink with direction arrows
// and a start mark; without points the demo loop with its three markers.
class RoutePainter {
public:
    RoutePainter(QColor ink, QColor grid, std::optional<QList<RoutePoint>> points);

    void paint(QPainter &painter, QSizeF size) const;
    // The points as drawn on a canvas of that size.
    QList<QPointF> trackPoints(QSizeF size) const;

private:
    QColor ink_;
    QColor grid_;
    std::optional<QList<RoutePoint>> points_;
};

// A point of the demo loop at t in 0..1, running clockwise on screen.
QPointF demoLoopPoint(double t, QSizeF size);

// Hosts the sketch in the theme's colours.
class RouteSketch : public QWidget {
    Q_OBJECT
public:
    explicit RouteSketch(std::optional<QList<RoutePoint>> points, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QList<RoutePoint>> points_;
};

} // namespace tw::ui
