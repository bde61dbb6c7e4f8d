/*
 * Draws a checkable button by hand: the base class keeps the checked state, and paintEvent reads
 * it and the theme colours afresh at each repaint. Box, text and divider come first and the focus
 * ring last, so that it lies on top. The size hint and the painting share the same constants.
 */
#include "ui/widgets/check_row.h"

#include "ui/theme/text_style.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/tokens.h"

#include <QPainter>
#include <QPainterPath>

namespace tw::ui {

namespace {
constexpr int boxSize = 18;
constexpr int rowHeight = 38;
constexpr int textGap = 12;
} // namespace

CheckRow::CheckRow(const QString &text, QWidget *parent) : KeyboardFocusButton(parent) {
    setText(text);
    setCheckable(true);
    setFont(interStyle(13, std::nullopt, 500).font);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CheckRow::sizeHint() const { return {boxSize + textGap + fontMetrics().horizontalAdvance(text()), rowHeight}; }

void CheckRow::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At a height of 38 the box spans x 1 to 17 and y 10 to 26; the free unit at the left leaves
    // room for the outline, which reaches 0.75 beyond the box.
    const QRectF box(1, (height() - boxSize) / 2.0, boxSize - 2, boxSize - 2);
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(t.ink);
        painter.drawRoundedRect(box, 4, 4);
        QPainterPath tick;
        // With that box the tick runs from (5, 18) down to (8.5, 21.5) and up to (13.5, 14.5).
        tick.moveTo(box.left() + 4, box.center().y());
        tick.lineTo(box.left() + 7.5, box.bottom() - 4.5);
        tick.lineTo(box.right() - 3.5, box.top() + 4.5);
        painter.setPen(QPen(t.paper, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    } else {
        painter.setPen(QPen(t.muted, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, 4, 4);
    }
    painter.setPen(t.ink);
    painter.drawText(QRect(boxSize + textGap, 0, width() - boxSize - textGap, height() - 1),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
    painter.fillRect(QRect(0, height() - 1, width(), 1), t.line);
    if (hasKeyboardFocus())
        paintFocusRing(painter, rect(), 6);
}

} // namespace tw::ui
