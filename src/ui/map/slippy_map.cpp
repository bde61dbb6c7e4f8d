/*
 * Draws a tile map around a camera made of a projected centre and a zoom, from which each layer
 * derives its screen positions. Dragging, the wheel, moveTo and fitTo change that camera, then
 * request a repaint and emit cameraChanged. Painting also finds out which tiles are missing and
 * asks the tile source for them; a tile's arrival triggers the next paint. A fit requested before
 * the widget has a size waits in pendingFit_ until a resize supplies one, unless another camera
 * move drops it first.
 */
#include "ui/map/slippy_map.h"

#include "ui/map/tile_source.h"
#include "ui/theme/text_style.h"

#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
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
constexpr int wheelHintMs = 1500;

// The runs of a line that can touch the view, in screen coordinates: a long track seen close
// up strokes only the few segments in sight, not tens of thousands outside it.
QList<QPolygonF> visibleRuns(const QList<QPointF> &world, const QRectF &view, const auto &toScreen) {
    QList<QPolygonF> runs;
    QPolygonF run;
    for (qsizetype i = 1; i < world.size(); ++i) {
        const QPointF a = world[i - 1];
        const QPointF b = world[i];
        // Compares only the segment's bounding box with the view. A diagonal passing just outside
        // a corner may be kept needlessly, but no visible segment is lost.
        const bool touches = std::max(a.x(), b.x()) >= view.left() && std::min(a.x(), b.x()) <= view.right() &&
                             std::max(a.y(), b.y()) >= view.top() && std::min(a.y(), b.y()) <= view.bottom();
        if (touches) {
            // The start point is added only when a run begins; later segments share it with their
            // predecessor. If segments 1, 2 and 4 touch the view, the runs are points 0-1-2 and
            // 3-4.
            if (run.isEmpty())
                run.append(toScreen(a));
            run.append(toScreen(b));
        } else if (!run.isEmpty()) {
            runs.append(std::move(run));
            run = QPolygonF();
        }
    }
    if (!run.isEmpty())
        runs.append(std::move(run));
    return runs;
}

} // namespace

SlippyMap::SlippyMap(TileSource *tiles, QWidget *parent)
    : QWidget(parent), tiles_(tiles), wheelHint_(new QLabel(QStringLiteral("Strg + Mausrad zum Zoomen"), this)),
      wheelHintTimer_(new QTimer(this)) {
    setMouseTracking(true);
    setCursor(Qt::OpenHandCursor);
    // Qt no longer clears the widget before painting, so paintEvent has to cover every pixel
    // itself, including the corners outside a rounded clip.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click into the map hands it the wheel; until then the wheel scrolls the page.
    setFocusPolicy(Qt::ClickFocus);
    connect(tiles_, &TileSource::tileArrived, this, qOverload<>(&QWidget::update));
    wheelHint_->setObjectName(QStringLiteral("wheelHint"));
    interStyle(12, Qt::white, 600).applyTo(wheelHint_);
    wheelHint_->setStyleSheet(QStringLiteral("background: rgba(27, 25, 23, 190); border-radius: 8px; padding: 6px 12px;"));
    // Without this the label would catch wheel turns and presses meant for the map beneath it.
    wheelHint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    wheelHint_->hide();
    wheelHintTimer_->setSingleShot(true);
    wheelHintTimer_->setInterval(wheelHintMs);
    connect(wheelHintTimer_, &QTimer::timeout, wheelHint_, &QWidget::hide);
}

// Keeps x in 0 up to 1 by wrapping, so 1.02 becomes 0.02 and -0.25 becomes 0.75; y has no repeat
// and stops at the edges. It neither repaints nor emits cameraChanged: callers do that once the
// zoom is set as well.
void SlippyMap::setCenter(QPointF world) {
    // East and west repeat, so the camera stays on the first copy of the world.
    center_ = QPointF(world.x() - std::floor(world.x()), std::clamp(world.y(), 0.0, 1.0));
}

void SlippyMap::moveTo(GeoPoint center, double zoom) {
    setCenter(project(center));
    zoom_ = std::clamp(zoom, minZoom, maxZoom);
    // A fit still waiting would otherwise replace this camera at the next resize.
    pendingFit_.reset();
    update();
    Q_EMIT cameraChanged();
}

void SlippyMap::fitTo(const QList<GeoPoint> &points, int margin) {
    const QList<QPointF> world = projectTrack(points);
    const QRectF bounds = projectedBounds(world);
    // With no points there is nothing to fit: the camera and any earlier pending fit stay as they
    // are.
    if (world.isEmpty())
        return;
    pendingFit_ = {bounds, margin};
    // Applied at once if the map has a size, yet still kept: the next resize to a real size fits
    // again and then drops it.
    applyPendingFit();
}

void SlippyMap::applyPendingFit() {
    // Without a size no zoom can be worked out, so the fit is left pending for resizeEvent.
    if (!pendingFit_ || width() <= 0 || height() <= 0)
        return;
    const auto [bounds, margin] = *pendingFit_;
    setCenter(bounds.center());
    zoom_ = zoomToFit(bounds, size(), margin);
    update();
    Q_EMIT cameraChanged();
}

void SlippyMap::setLine(Line line) {
    QList<QPointF> world = projectTrack(line.points);
    // The middle is read before world is moved into the levels. paintLine uses it to pick the
    // repeat to draw. The new PolylineLevels also discards the lists cached for the previous line.
    lineMiddleX_ = projectedBounds(world).center().x();
    levels_ = PolylineLevels(std::move(world));
    line_ = std::move(line);
    update();
}

void SlippyMap::setMarkers(QList<Marker> markers) {
    markers_ = std::move(markers);
    update();
}

QPointF SlippyMap::worldToScreen(QPointF world) const {
    // The camera centre lands in the middle of the widget. No repeat of the world is chosen here,
    // so callers shift x beforehand where that matters.
    return (world - center_) * worldPixels(zoom_) + QPointF(width() / 2.0, height() / 2.0);
}

QPointF SlippyMap::toScreen(GeoPoint point) const {
    const QPointF world = project(point);
    // With the centre at 0.98, a point at 0.02 is taken as 1.02 and appears just east of the
    // centre instead of almost a world away.
    return worldToScreen({nearestCopy(world.x(), center_.x()), world.y()});
}

bool SlippyMap::wheelHintShown() const { return wheelHint_->isVisible(); }

void SlippyMap::showWheelHint() {
    // Sized first, because the centring below needs the label's final size.
    wheelHint_->adjustSize();
    wheelHint_->move((width() - wheelHint_->width()) / 2, (height() - wheelHint_->height()) / 2);
    wheelHint_->show();
    wheelHint_->raise();
    // Starting a running timer restarts it, so the hint stays until 1.5 seconds after the last
    // wheel turn.
    wheelHintTimer_->start();
}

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
        // Drawn before the clip is set, so the corners outside the rounding take the window's
        // colour.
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
    // Tiles exist only for whole levels, so the nearest one is scaled: zoom 12.4 enlarges level 12
    // by about 1.32, zoom 12.5 shrinks level 13 to about 0.71.
    const int z = std::clamp(static_cast<int>(std::lround(zoom_)), 0, static_cast<int>(maxZoom));
    const int count = 1 << z;
    const double tilePixels = tileSize * std::exp2(zoom_ - z);
    const QPointF origin = worldToScreen(QPointF(0, 0));
    // Columns may be negative or exceed the level's count, since the world repeats sideways. Rows
    // are limited to existing ones, leaving plain background above and below the world.
    const int firstX = static_cast<int>(std::floor(-origin.x() / tilePixels));
    const int lastX = static_cast<int>(std::floor((width() - origin.x()) / tilePixels));
    const int firstY = std::max(0, static_cast<int>(std::floor(-origin.y() / tilePixels)));
    const int lastY = std::min(count - 1, static_cast<int>(std::floor((height() - origin.y()) / tilePixels)));
    // Nearest the centre first, so the middle of the view fills in before the edges.
    QList<TileKey> missing;
    const QPointF middle(width() / 2.0, height() / 2.0);
    // Smoothing is needed only when tiles are scaled; at a whole zoom they are drawn at their own
    // size.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, std::abs(tilePixels - tileSize) > 0.01);
    for (int y = firstY; y <= lastY; ++y) {
        for (int x = firstX; x <= lastX; ++x) {
            // In C++ the remainder of a negative number is not positive, hence the added count:
            // column -1 of 8 becomes 7. The target rectangle keeps the unwrapped x, so the repeat
            // lands in its own place.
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
    // Sent on each paint, even when empty, so the source gets the list for the current view.
    tiles_->want(missing);
}

void SlippyMap::paintLine(QPainter &painter) {
    const QList<QPointF> &world = levels_.at(zoom_);
    if (world.size() < 2)
        return;
    const double pixels = worldPixels(zoom_);
    // The whole line moves by a whole number of worlds, chosen by its middle and not point by
    // point, which would tear it apart. With the middle at 0.98 and the camera at 0.02 the shift
    // is -1.
    const QPointF shift(nearestCopy(lineMiddleX_, center_.x()) - lineMiddleX_, 0);
    const double reach = line_.width + 2 * line_.borderWidth; // a stroke just outside still shows its edge
    const QRectF view = QRectF(-reach, -reach, width() + 2 * reach, height() + 2 * reach);
    // The inverse of worldToScreen for the widened view. The shift is taken off because the stored
    // points are unshifted.
    const QRectF worldView(center_ - shift + (view.topLeft() - QPointF(width() / 2.0, height() / 2.0)) / pixels,
                           view.size() / pixels);
    const QList<QPolygonF> runs = visibleRuns(world, worldView, [&](QPointF p) { return worldToScreen(p + shift); });
    // Every border first, then every line, so that a track crossing itself keeps one look.
    painter.setPen(QPen(line_.border, reach, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPolygonF &run : runs)
        painter.drawPolyline(run);
    painter.setPen(QPen(line_.color, line_.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPolygonF &run : runs)
        painter.drawPolyline(run);
}

void SlippyMap::paintMarkers(QPainter &painter) {
    for (const Marker &marker : std::as_const(markers_)) {
        // The size is in logical pixels: a 64-pixel image with a device pixel ratio of 2 covers
        // 32. The source rectangle below counts the image's own pixels.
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

// Tests the same rectangle that paintMarkers fills, so transparent parts of an image count as
// hits. The pointer leads into markers_ and is valid only until setMarkers replaces the list.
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

// Tooltips belong to markers, not to the whole widget, so they are handled here. Off a marker, or
// on one without text, a tooltip still showing is hidden.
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
    // Mouse tracking delivers moves without a pressed button too; only a set dragFrom_ means a
    // drag is under way.
    if (!dragFrom_)
        return;
    const QPointF delta = event->position() - *dragFrom_;
    // Moved along with each event, so delta is just the latest step. The centre moves against it:
    // dragging right brings the west into view.
    dragFrom_ = event->position();
    setCenter(center_ - delta / worldPixels(zoom_));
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
    // Ignored, the wheel goes on to the scrolling page around the map.
    event->ignore();
    if (!hasFocus() && !(event->modifiers() & Qt::ControlModifier)) {
        showWheelHint();
        return;
    }
    // One notch is 120 units, so 240 raises the zoom by 1. Finer devices send smaller steps, which
    // give fractions of a notch.
    const double notches = event->angleDelta().y() / 120.0;
    const double zoom = std::clamp(zoom_ + notches * zoomPerNotch, minZoom, maxZoom);
    // At either zoom limit, or on a purely sideways turn, the event stays ignored and can scroll
    // the page.
    if (zoom == zoom_)
        return;
    event->accept();
    // The place under the pointer stays under the pointer.
    const QPointF pointer = event->position() - QPointF(width() / 2.0, height() / 2.0);
    // Computed with the old zoom, then the centre is set with the new one; swapping these steps
    // would let the place slip away. Near the top or bottom edge the clamp in setCenter can still
    // move it.
    const QPointF underPointer = center_ + pointer / worldPixels(zoom_);
    zoom_ = zoom;
    setCenter(underPointer - pointer / worldPixels(zoom_));
    pendingFit_.reset();
    update();
    Q_EMIT cameraChanged();
}

} // namespace tw::ui::map
