/*
 * Draws the brand mark, a ring, a winding thread and a centre dot, at a given stage of its
 * build-up. paintTidewrenMark() maps one progress value from 0 to 1 onto three overlapping phases
 * and cuts the thread by length while it is incomplete. TidewrenMark holds the progress and
 * repaints when it changes; AnimatedTidewrenMark drives that value from 0 to 1 when first shown.
 * The thread's geometry is built once and shared by all marks.
 */
#include "ui/brand/tidewren_mark.h"

#include "ui/theme/easing.h"
#include "ui/theme/tokens.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tw::ui {

namespace {

// The coordinates below live in this 240 × 252 space, and the painter's scale fits it to the box.
// The widget's height factor 1.05 is 252 / 240, so changing one needs the other, or circles turn
// into ellipses.
constexpr double designWidth = 240;
constexpr double designHeight = 252;
constexpr QPointF centre(122, 126);
constexpr double ringRadius = 26;
constexpr double strokeWidth = 15;
constexpr double dotRadius = 7;

QPainterPath buildThread() {
    QPainterPath path(QPointF(40, 46));
    for (int wave = 0; wave < 3; ++wave) {
        // Three waves of 36 units lead from x = 40 to x = 148, exactly where the following half
        // circle starts; otherwise arcTo() would insert a connecting line.
        const QPointF s(40 + 36 * wave, 46);
        path.cubicTo(s + QPointF(11, -20), s + QPointF(25, -20), s + QPointF(36, 0));
    }
    // Half circle bulging right: from twelve to six o'clock, clockwise on screen.
    path.arcTo(QRectF(108, 46, 80, 80), 90, -180);
    path.lineTo(106, 126);
    // The gap across the ring's left side.
    path.moveTo(86, 126);
    // Ends at the twelve o'clock point of the next half circle, again to avoid an extra line.
    path.lineTo(80, 126);
    // Half circle bulging left: twelve to six o'clock, counter-clockwise on screen.
    path.arcTo(QRectF(40, 126, 80, 80), 90, 180);
    for (const QPointF p : {QPointF(88, 206), QPointF(103, 184), QPointF(118, 206), QPointF(133, 184),
                            QPointF(148, 206), QPointF(200, 206)})
        path.lineTo(p);
    return path;
}

// The thread's two contours in design units, built once and shared by all marks.
const QPainterPath &tidewrenThreadPath() {
    static const QPainterPath path = buildThread();
    return path;
}

// Polylines of the flattened contours; exact enough for length-based cutting at any size we draw.
struct MeasuredContour {
    // In design units; `length` is the sum of the segment lengths and must match the points.
    QPolygonF points;
    double length = 0;
};

const std::vector<MeasuredContour> &threadContours() {
    static const std::vector<MeasuredContour> contours = [] {
        std::vector<MeasuredContour> out;
        // Flatten at 8× so curves are smooth when the mark is drawn large.
        const auto polygons = tidewrenThreadPath().toSubpathPolygons(QTransform::fromScale(8, 8));
        // Scaled back to design units after flattening. The moveTo() in the path makes this two
        // polygons, so the gap is not counted as length.
        for (QPolygonF polygon : polygons) {
            polygon = QTransform::fromScale(1.0 / 8, 1.0 / 8).map(polygon);
            MeasuredContour c{polygon, 0};
            for (qsizetype i = 1; i < polygon.size(); ++i)
                c.length += QLineF(polygon[i - 1], polygon[i]).length();
            out.push_back(c);
        }
        return out;
    }();
    return contours;
}

// The first `length` units of a polyline.
QPolygonF headOf(const MeasuredContour &contour, double length) {
    QPolygonF out;
    if (contour.points.isEmpty())
        return out;
    out << contour.points.first();
    // With segments of 3 and 4 units and a length of 5, the first is taken whole and the second is
    // cut at 2/4, its midpoint. A length beyond the end returns the whole polyline.
    for (qsizetype i = 1; i < contour.points.size() && length > 0; ++i) {
        const QLineF segment(contour.points[i - 1], contour.points[i]);
        const double step = segment.length();
        if (step >= length) {
            out << segment.pointAt(step > 0 ? length / step : 0);
            break;
        }
        out << contour.points[i];
        length -= step;
    }
    return out;
}

} // namespace

void paintTidewrenMark(QPainter &painter, const QRectF &box, const QColor &color, double progress) {
    // The ring runs from 0 to 0.3, the thread from 0.15 to 0.9 and the dot from 0.85 to 1. At 0.5
    // the ring is complete, the thread is at 0.35 / 0.75, about 47 %, and the dot has not begun.
    const double p = std::clamp(progress, 0.0, 1.0);
    const double ring = std::clamp(p / 0.3, 0.0, 1.0);
    const double thread = std::clamp((p - 0.15) / 0.75, 0.0, 1.0);
    const double dot = std::clamp((p - 0.85) / 0.15, 0.0, 1.0);
    if (ring <= 0 && thread <= 0 && dot <= 0)
        return;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    painter.scale(box.width() / designWidth, box.height() / designHeight);
    QPen pen(color, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);

    const QRectF ringBox(centre.x() - ringRadius, centre.y() - ringRadius, 2 * ringRadius, 2 * ringRadius);
    // The complete ring is an ellipse, because an arc would still have two ends with round caps.
    if (ring >= 1)
        painter.drawEllipse(ringBox);
    else if (ring > 0)
        painter.drawArc(ringBox, 90 * 16, -qRound(ring * 360 * 16)); // from twelve o'clock, clockwise

    // The finished thread uses the true curves; polylines serve only the partial states.
    if (thread >= 1) {
        painter.drawPath(tidewrenThreadPath());
    } else if (thread > 0) {
        double total = 0;
        for (const auto &c : threadContours())
            total += c.length;
        // One length budget covers both contours in order, so the second starts only when the
        // first is complete. Once the cut falls inside a contour, the subtraction leaves nothing
        // and the loop ends.
        double remaining = thread * total;
        for (const auto &c : threadContours()) {
            if (remaining <= 0)
                break;
            painter.drawPolyline(headOf(c, std::min(remaining, c.length)));
            remaining -= c.length;
        }
    }

    if (dot > 0) {
        // With the pen left on, half the stroke, 7.5 units, would be added to a radius of only 7.
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        const double r = dotRadius * easeOutBack(dot);
        painter.drawEllipse(centre, r, r);
    }
    painter.restore();
}

TidewrenMark::TidewrenMark(double size, std::optional<QColor> color, double progress, QWidget *parent)
    : QWidget(parent), size_(size), color_(std::move(color)), progress_(std::clamp(progress, 0.0, 1.0)) {
    // Inside a constructor this calls TidewrenMark's own sizeHint(), not an override in a derived
    // class.
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize TidewrenMark::sizeHint() const { return QSize(qRound(size_), qRound(size_ * 1.05)); }

void TidewrenMark::setProgress(double progress) {
    // Clamping before the comparison means that values past either end cause no further repaint.
    const double p = std::clamp(progress, 0.0, 1.0);
    if (p == progress_)
        return;
    progress_ = p;
    update();
}

void TidewrenMark::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // Without a colour of its own the mark looks up the ink token at each paint, so a repaint
    // picks up the current one.
    paintTidewrenMark(painter, QRectF(0, 0, size_, size_ * 1.05), color_.value_or(Tokens::of(this).ink), progress_);
}

AnimatedTidewrenMark::AnimatedTidewrenMark(double size, std::optional<QColor> color, int durationMs, QWidget *parent)
    : TidewrenMark(size, std::move(color), 0.0, parent), animation_(new QVariantAnimation(this)) {
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(durationMs);
    animation_->setEasingCurve(easeInOutCubicCurve());
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { setProgress(v.toDouble()); });
}

void AnimatedTidewrenMark::showEvent(QShowEvent *event) {
    TidewrenMark::showEvent(event);
    // Both conditions matter: a running animation is not restarted, and a finished one, with
    // progress at 1, does not replay when the widget is hidden and shown again.
    if (animation_->state() == QAbstractAnimation::Stopped && progress() == 0.0)
        animation_->start();
}

} // namespace tw::ui
