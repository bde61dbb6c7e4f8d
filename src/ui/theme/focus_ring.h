#pragma once

#include <QColor>
#include <Qt>

class QPainter;
class QRectF;

namespace tw::ui {

// The theme's one mark of keyboard focus: a ring in the accent colour, alike on every
// control the keyboard reaches (buttons, navigation items, rows, tiles, switches), in both themes.
inline constexpr int focusRingWidth = 2;
QColor focusRingColour();

// Whether focus that arrives for this reason came from the keyboard (Tab, Backtab): the only
// focus the ring marks.
bool isKeyboardFocusReason(Qt::FocusReason reason);

// Draws the ring just inside box, its corners rounded by radius.
void paintFocusRing(QPainter &painter, const QRectF &box, qreal radius);

} // namespace tw::ui
