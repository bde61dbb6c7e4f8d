#include "ui/map/slippy_map.h"

#include "ui/map/tile_source.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tw::ui::map {

namespace {

// Shown where a tile is missing; the map keeps it in dark mode too.
const QColor background = QColor::fromRgb(0xF2, 0xEF, 0xE9);
// One notch of a mouse wheel.
constexpr double zoomPerNotch = 0.5;

} // namespace

SlippyMap::SlippyMap(TileSource *tiles, QWidget *parent) : QWidget(parent), tiles_(tiles) {
    setMouseTracking(true);
    setCursor(Qt::OpenHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(tiles_, &TileSource::tileArrived, this, qOverload<>(&QWidget::update));
}

void SlippyMap::moveTo(GeoPoint center, double zoom) {
    center_ = project(center);
    zoom_ = std::clamp(zoom, minZoom, maxZoom);
    pendingFit_.reset();
    update();
    Q_EMIT cameraChanged();
}

void SlippyMap::fitTo(const QList<GeoPoint> &points, int margin) {
    QList<QPointF> world;
    world.reserve(points.size());
    for (const GeoPoint &p : points)
        world.append(project(p));
    const QRectF bounds = projectedBounds(world);
    if (world.isEmpty())
        return;
    pendingFit_ = {bounds, margin};
    applyPendingFit();
}

void SlippyMap::applyPendingFit() {
    if (!pendingFit_ || width() <= 0 || height() <= 0)
        return;
    const auto [bounds, margin] = *pendingFit_;
    center_ = bounds.center();
    zoom_ = zoomToFit(bounds, size(), margin);
    update();
    Q_EMIT cameraChanged();
}

void SlippyMap::setLine(Line line) {
    QList<QPointF> world;
    world.reserve(line.points.size());
    for (const GeoPoint &p : line.points)
        world.append(project(p));
    levels_ = PolylineLevels(std::move(world));
    line_ = std::move(line);
    update();
}

void SlippyMap::setMarkers(QList<Marker> markers) {
    markers_ = std::move(markers);
    update();
}

QPointF SlippyMap::worldToScreen(QPointF world) const {
    return (world - center_) * worldPixels(zoom_) + QPointF(width() / 2.0, height() / 2.0);
}

QPointF SlippyMap::toScreen(GeoPoint point) const { return worldToScreen(project(point)); }

void SlippyMap::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (pendingFit_) {
        applyPendingFit();
        // Fitted once to the first real size; later resizes keep the camera.
        if (width() > 0 && height() > 0)
            pendingFit_.reset();
    }
}

void SlippyMap::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (cornerRadius_ > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
        painter.fillRect(rect(), palette().window());
        painter.setClipPath(clip);
    }
    painter.fillRect(rect(), background);
    paintTiles(painter);
    paintLine(painter);
    paintMarkers(painter);
    paintAttribution(painter);
}

void SlippyMap::paintTiles(QPainter &painter) {
    const int z = std::clamp(static_cast<int>(std::lround(zoom_)), 0, static_cast<int>(maxZoom));
    const int count = 1 << z;
    const double tilePixels = tileSize * std::exp2(zoom_ - z);
    const QPointF origin = worldToScreen(QPointF(0, 0));
    const int firstX = static_cast<int>(std::floor(-origin.x() / tilePixels));
    const int lastX = static_cast<int>(std::floor((width() - origin.x()) / tilePixels));
    const int firstY = std::max(0, static_cast<int>(std::floor(-origin.y() / tilePixels)));
    const int lastY = std::min(count - 1, static_cast<int>(std::floor((height() - origin.y()) / tilePixels)));
    // Nearest the centre first, so the middle of the view fills in before the edges.
    QList<TileKey> missing;
    const QPointF middle(width() / 2.0, height() / 2.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, std::abs(tilePixels - tileSize) > 0.01);
    for (int y = firstY; y <= lastY; ++y) {
        for (int x = firstX; x <= lastX; ++x) {
            const TileKey key{z, ((x % count) + count) % count, y};
            const QRectF target(origin.x() + x * tilePixels, origin.y() + y * tilePixels, tilePixels, tilePixels);
            const QPixmap pixmap = tiles_->tile(key);
            if (pixmap.isNull())
                missing.append(key);
            else
                painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
        }
    }
    std::sort(missing.begin(), missing.end(), [&](const TileKey &a, const TileKey &b) {
        const auto distance = [&](const TileKey &k) {
            const QPointF c = origin + QPointF((k.x + 0.5) * tilePixels, (k.y + 0.5) * tilePixels) - middle;
            return QPointF::dotProduct(c, c);
        };
        return distance(a) < distance(b);
    });
    tiles_->want(missing);
}

void SlippyMap::paintLine(QPainter &painter) {
    const QList<QPointF> &world = levels_.at(zoom_);
    if (world.size() < 2)
        return;
    QPolygonF screen;
    screen.reserve(world.size());
    for (const QPointF &p : world)
        screen.append(worldToScreen(p));
    QPen border(line_.border, line_.width + 2 * line_.borderWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(border);
    painter.drawPolyline(screen);
    painter.setPen(QPen(line_.color, line_.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(screen);
}

void SlippyMap::paintMarkers(QPainter &painter) {
    for (const Marker &marker : std::as_const(markers_)) {
        const QSizeF size = marker.image.deviceIndependentSize();
        const QPointF at = toScreen(marker.at);
        painter.drawPixmap(QRectF(at - QPointF(size.width() / 2, size.height() / 2), size), marker.image,
                           QRectF(marker.image.rect()));
    }
}

void SlippyMap::paintAttribution(QPainter &painter) {
    if (attribution_.isEmpty())
        return;
    QFont font = painter.font();
    font.setPointSizeF(10 * 0.75); // 10 logical pixels
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QSizeF text(metrics.horizontalAdvance(attribution_) + 8, metrics.height() + 2);
    const QRectF box(QPointF(width() - text.width(), height() - text.height()), text);
    painter.fillRect(box, QColor(255, 255, 255, 179));
    painter.setPen(QColor(0x1B, 0x19, 0x17));
    painter.drawText(box, Qt::AlignCenter, attribution_);
}

const SlippyMap::Marker *SlippyMap::markerAt(QPointF position) const {
    // The topmost marker, that is the last one drawn, wins.
    for (auto it = markers_.crbegin(); it != markers_.crend(); ++it) {
        const QSizeF size = it->image.deviceIndependentSize();
        const QPointF at = toScreen(it->at);
        if (QRectF(at - QPointF(size.width() / 2, size.height() / 2), size).contains(position))
            return &*it;
    }
    return nullptr;
}

bool SlippyMap::event(QEvent *event) {
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const Marker *marker = markerAt(help->pos());
        if (marker && !marker->tooltip.isEmpty())
            QToolTip::showText(help->globalPos(), marker->tooltip, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void SlippyMap::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void SlippyMap::mouseMoveEvent(QMouseEvent *event) {
    if (!dragFrom_)
        return;
    const QPointF delta = event->position() - *dragFrom_;
    dragFrom_ = event->position();
    center_ -= delta / worldPixels(zoom_);
    center_.setY(std::clamp(center_.y(), 0.0, 1.0));
    pendingFit_.reset();
    update();
    Q_EMIT cameraChanged();
}

void SlippyMap::mouseReleaseEvent(QMouseEvent *event) {
    dragFrom_.reset();
    setCursor(Qt::OpenHandCursor);
    QWidget::mouseReleaseEvent(event);
}

void SlippyMap::wheelEvent(QWheelEvent *event) {
    const double notches = event->angleDelta().y() / 120.0;
    const double zoom = std::clamp(zoom_ + notches * zoomPerNotch, minZoom, maxZoom);
    if (zoom == zoom_)
        return;
    // The place under the pointer stays under the pointer.
    const QPointF pointer = event->position() - QPointF(width() / 2.0, height() / 2.0);
    const QPointF underPointer = center_ + pointer / worldPixels(zoom_);
    zoom_ = zoom;
    center_ = underPointer - pointer / worldPixels(zoom_);
    pendingFit_.reset();
    update();
    Q_EMIT cameraChanged();
}

} // namespace tw::ui::map
