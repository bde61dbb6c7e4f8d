/*
 * Draws a row of small bars, one per page, with the current one in full white and the rest at a
 * quarter opacity. setState() takes the count and index, resizes the widget to fit and repaints.
 */
#include "ui/screens/rewind/rewind_indicators.h"

#include "ui/theme/tokens.h"

#include <QPainter>

namespace tw::ui {

RewindIndicators::RewindIndicators(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rewindIndicators"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void RewindIndicators::setState(qsizetype count, int current) {
    count_ = count;
    current_ = current;
    setFixedSize(sizeHint());
    update();
}

QSize RewindIndicators::sizeHint() const {
    // Gaps lie only between bars: five bars need 5 * 22 + 4 * 6 = 134 pixels. Zero is treated
    // apart because the formula would give -6.
    return {static_cast<int>(count_ > 0 ? count_ * barWidth + (count_ - 1) * gap : 0), barHeight};
}

void RewindIndicators::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor white(Qt::white);
    for (qsizetype i = 0; i < count_; ++i) {
        painter.setBrush(i == current_ ? white : withOpacity(white, 0.25));
        painter.drawRoundedRect(QRectF(static_cast<double>(i) * (barWidth + gap), 0, barWidth, barHeight),
                                barHeight / 2.0, barHeight / 2.0);
    }
}

} // namespace tw::ui
