/*
 * Lays its labels side by side as parts of equal height, each as wide as its text plus padding.
 * Painting and hit testing both take their geometry from partRect(), so what is drawn is what can
 * be clicked. Mouse and arrow keys go through choose(), which drops requests that change nothing,
 * then repaints and announces the new index.
 */
#include "ui/widgets/segmented_toggle.h"

#include "ui/theme/focus_ring.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tw::ui {

namespace {
constexpr int padX = 12;
constexpr int partHeight = 30;
constexpr double radius = 8;
} // namespace

// Needs at least one label: chosen is clamped to 0..size-1, and std::clamp requires the lower
// bound not to exceed the upper.
SegmentedToggle::SegmentedToggle(QStringList labels, int chosen, double labelSize, QWidget *parent)
    : KeyboardFocus(parent), labels_(std::move(labels)), chosen_(std::clamp(chosen, 0, static_cast<int>(labels_.size()) - 1)) {
    setFont(interStyle(labelSize, std::nullopt, 600).font);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(labels_.join(QStringLiteral(" | ")));
}

// Ignoring an index outside the row makes the arrow keys stop at both ends instead of wrapping
// round.
void SegmentedToggle::choose(int index) {
    if (index < 0 || index >= labels_.size() || index == chosen_)
        return;
    chosen_ = index;
    update();
    Q_EMIT chosenChanged(index);
}

QSize SegmentedToggle::sizeHint() const {
    int width = 0;
    for (const QString &label : labels_)
        width += fontMetrics().horizontalAdvance(label) + 2 * padX;
    return {width, partHeight};
}

// With texts 30 and 50 pixels wide, part 1 starts at 54 and is 74 wide.
QRect SegmentedToggle::partRect(int index) const {
    int x = 0;
    for (int i = 0; i < index; ++i)
        x += fontMetrics().horizontalAdvance(labels_[i]) + 2 * padX;
    return {x, 0, fontMetrics().horizontalAdvance(labels_.value(index)) + 2 * padX, partHeight};
}

void SegmentedToggle::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(outline, radius, radius);
    // Keeps the square fills and the dividers inside the rounded corners.
    painter.setClipPath(shape);
    for (int i = 0; i < labels_.size(); ++i) {
        const QRect part = partRect(i);
        if (i == chosen_)
            painter.fillRect(part, t.ink);
        painter.setPen(i == chosen_ ? t.paper : t.ink2);
        painter.drawText(part, Qt::AlignCenter, labels_[i]);
        if (i > 0) {
            painter.setPen(QPen(t.line, 1));
            painter.drawLine(QPointF(part.left() + 0.5, 0), QPointF(part.left() + 0.5, partHeight));
        }
    }
    // The outline is centred on the clip's edge, so clipping would cut off its outer half.
    painter.setClipping(false);
    painter.setPen(QPen(t.line, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    if (hasKeyboardFocus())
        paintFocusRing(painter, rect(), radius);
}

void SegmentedToggle::mousePressEvent(QMouseEvent *event) {
    for (int i = 0; i < labels_.size(); ++i)
        if (partRect(i).contains(event->position().toPoint()))
            choose(i);
}

void SegmentedToggle::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Left)
        choose(chosen_ - 1);
    else if (event->key() == Qt::Key_Right)
        choose(chosen_ + 1);
    else
        QWidget::keyPressEvent(event);
}

} // namespace tw::ui
