#pragma once

#include <QByteArray>
#include <QPainterPath>
#include <QRectF>

class QPainter;
class QColor;

namespace tw::ui {

// The stroked outline icons we ship (Lucide): paths, circles, ellipses, lines, polylines,
// polygons and rectangles, drawn with the root's stroke width, caps and joins and no fill.
// This small reader replaces QtSvg, which the Windows build has no source for.
struct OutlineSvg {
    QRectF viewBox;
    QPainterPath outline; // in view-box units
    double strokeWidth = 2;
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;

    bool isValid() const { return !viewBox.isEmpty() && !outline.isEmpty(); }
    void render(QPainter &painter, const QRectF &target, const QColor &color) const;
};

OutlineSvg parseOutlineSvg(const QByteArray &svg);

// SVG path data ("M3 12a9 9 0 1 0 18 0"), every command of SVG 1.1; malformed data ends the path there.
QPainterPath parseSvgPathData(QStringView data);

} // namespace tw::ui
