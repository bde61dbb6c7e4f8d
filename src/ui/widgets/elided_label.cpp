/*
 * Replaces QLabel's painting with a single line shortened to the current width, leaving the stored
 * text untouched.
 */
#include "ui/widgets/elided_label.h"

#include <QPainter>

namespace tw::ui {

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Zero width lets a layout shrink the label freely; QLabel's own minimum would hold the text's
// width.
QSize ElidedLabel::minimumSizeHint() const { return {0, fontMetrics().height()}; }

void ElidedLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    const QRect area = contentsRect();
    // Painted as plain characters, so markup in the text is not interpreted.
    painter.drawText(area, static_cast<int>(alignment()) | Qt::TextSingleLine,
                     fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
}

} // namespace tw::ui
