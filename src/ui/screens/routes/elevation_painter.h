#pragma once

#include "core/records/imported_route.h"

#include <QColor>
#include <QList>
#include <QSizeF>
#include <QWidget>

#include <optional>

class QPainter;

namespace tw::ui {

// The values the elevation chart shows and where: every m-th elevation of the route
// (or the demo profile), the distance, and the value range with its padding.
struct ElevationScale {
    QList<double> values;
    double km = 0;
    double bottom = 0; // the value at the baseline
    double range = 1;  // values from bottom to bottom + range fill the height
};

ElevationScale elevationScale(const std::optional<ImportedRoute> &route);

// The elevation profile: three labelled grid lines, distance labels, a light area and the line.
class ElevationPainter {
public:
    ElevationPainter(QColor ink, QColor grid, QColor label, std::optional<ImportedRoute> route);

    void paint(QPainter &painter, QSizeF size) const;
    // The height at which a value is drawn on a canvas of that height.
    static double yOf(double value, const ElevationScale &scale, double height);

private:
    QColor ink_;
    QColor grid_;
    QColor label_;
    ElevationScale scale_;
};

class ElevationChart : public QWidget {
    Q_OBJECT
public:
    explicit ElevationChart(std::optional<ImportedRoute> route, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<ImportedRoute> route_;
};

} // namespace tw::ui
