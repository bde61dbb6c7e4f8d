/*
 * Draws two kinds of selectable button from a flag fixed at construction. Neither is checkable and
 * selected_ has no setter, so a click emits the button's signals but leaves the selection as it
 * was; showing another choice takes a new widget. Colours are looked up at each paint, so a
 * repaint is enough to pick up another theme.
 */
#include "ui/widgets/choice_row.h"

#include "ui/theme/focus_ring.h"
#include "ui/theme/icons.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/cards.h"

#include <QPainter>

namespace tw::ui {

namespace {
constexpr int rowHeight = 52;
constexpr int rowPadding = 16;
constexpr int checkSize = 18;
constexpr int chipHeight = 32;
constexpr int chipPadding = 14;
} // namespace

ChoiceRow::ChoiceRow(const QString &text, bool selected, QWidget *parent)
    : KeyboardFocusButton(parent), selected_(selected) {
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setFont(interStyle(14, std::nullopt, 600).font);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ChoiceRow::sizeHint() const {
    // Room for the check mark is counted even when unselected, so both states ask for the same
    // width: the text plus 62.
    return {fontMetrics().horizontalAdvance(text()) + 2 * rowPadding + checkSize + 12, rowHeight};
}

// May be narrower than the text, because paintEvent cuts the text with an ellipsis.
QSize ChoiceRow::minimumSizeHint() const { return {120, rowHeight}; }

void ChoiceRow::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    const QColor fill = underMouse() ? withOpacity(t.line, 0.35) : t.card;
    paintBox(painter, rect(), 12, fill, selected_ ? t.ink : t.line, selected_ ? 2.0 : 1.0);
    QRect textArea = rect().adjusted(rowPadding, 0, -rowPadding, 0);
    if (selected_) {
        // QRect::right() is the last column inside, hence the + 1. In a row 300 wide the text area
        // ends at 283, the mark covers 266 to 283 and the text then stops at 254.
        const QRect check(textArea.right() - checkSize + 1, (height() - checkSize) / 2, checkSize, checkSize);
        painter.drawPixmap(check, iconPixmap(QStringLiteral("check"), t.ink, checkSize, devicePixelRatioF()));
        textArea.setRight(check.left() - 12);
    }
    painter.setPen(t.ink);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textArea.width()));
    if (hasKeyboardFocus())
        paintFocusRing(painter, rect(), 12);
}

Chip::Chip(const QString &text, bool selected, QWidget *parent) : KeyboardFocusButton(parent), selected_(selected) {
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setFont(interStyle(12.5, std::nullopt, 600).font);
}

QSize Chip::sizeHint() const { return {fontMetrics().horizontalAdvance(text()) + 2 * chipPadding, chipHeight}; }

void Chip::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    paintBox(painter, rect(), chipHeight / 2.0, selected_ ? t.ink : QColor(Qt::transparent),
             selected_ ? t.ink : t.line);
    painter.setPen(selected_ ? t.paper : t.ink2);
    painter.drawText(rect(), Qt::AlignCenter, text());
    if (hasKeyboardFocus())
        paintFocusRing(painter, rect(), chipHeight / 2.0);
}

} // namespace tw::ui
