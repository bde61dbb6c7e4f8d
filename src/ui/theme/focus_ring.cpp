/*
 * Defines the focus ring's colour, its keyboard test and its drawing, which leaves the caller's
 * painter state as it was.
 */
#include "ui/theme/focus_ring.h"

#include "ui/theme/tokens.h"

#include <QPainter>
#include <QPen>

namespace tw::ui {

QColor focusRingColour() { return fixed::accent; }

bool isKeyboardFocusReason(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

void paintFocusRing(QPainter &painter, const QRectF &box, qreal radius) {
    // A stroke is centred on its path; moving in by half of 2 px keeps it inside the box.
    const qreal inset = focusRingWidth / 2.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(focusRingColour(), focusRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.restore();
}

} // namespace tw::ui
