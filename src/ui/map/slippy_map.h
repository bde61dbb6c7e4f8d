#pragma once

#include "ui/map/polyline_levels.h"
#include "ui/map/web_mercator.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include <optional>

class QLabel;
class QTimer;

namespace tw::ui::map {

class TileSource;

// A Web-Mercator tile map that knows nothing of what it shows: raster tiles below, one
// polyline, fixed-size markers centred on coordinates, an attribution line. Drag pans; the
// wheel zooms around the pointer once the map has focus or with Ctrl held, else it scrolls
// the page around the map. The world repeats east and west; the camera can be read and moved.
class SlippyMap : public QWidget {
    Q_OBJECT
public:
    struct Line {
        QList<GeoPoint> points;
        QColor color;
        double width = 4;
        QColor border = Qt::white;
        double borderWidth = 1.5;
    };
    struct Marker {
        GeoPoint at;
        QPixmap image; // drawn centred, the same size at every zoom
        QString tooltip;
    };

    explicit SlippyMap(TileSource *tiles, QWidget *parent = nullptr);

    GeoPoint center() const { return unproject(center_); }
    double zoom() const { return zoom_; }
    // Zoom is kept within 3..18.
    void moveTo(GeoPoint center, double zoom);
    // The camera that shows all points with the margin on every side; applied once the map has a size.
    void fitTo(const QList<GeoPoint> &points, int margin);

    void setLine(Line line);
    void setMarkers(QList<Marker> markers);
    void setAttribution(const QString &text) { attribution_ = text; update(); }
    void setCornerRadius(double radius) { cornerRadius_ = radius; update(); }

    // Where a coordinate lies in the widget now: of the world's repeats, the one nearest the centre.
    QPointF toScreen(GeoPoint point) const;
    // Whether the hint that the wheel zooms only with Ctrl is showing.
    bool wheelHintShown() const;

Q_SIGNALS:
    void cameraChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    QPointF worldToScreen(QPointF world) const;
    void setCenter(QPointF world);
    void showWheelHint();
    void paintTiles(QPainter &painter);
    void paintLine(QPainter &painter);
    void paintMarkers(QPainter &painter);
    void paintAttribution(QPainter &painter);
    void applyPendingFit();
    const Marker *markerAt(QPointF position) const;

    TileSource *tiles_;
    QPointF center_{0.5, 0.5}; // projected, 0..1
    double zoom_ = minZoom;
    std::optional<std::pair<QRectF, int>> pendingFit_;
    Line line_;
    PolylineLevels levels_;
    double lineMiddleX_ = 0; // where the line is drawn depends on the repeat nearest the camera
    QList<Marker> markers_;
    QString attribution_;
    double cornerRadius_ = 0;
    std::optional<QPointF> dragFrom_;
    QLabel *wheelHint_;
    QTimer *wheelHintTimer_;
};

} // namespace tw::ui::map
