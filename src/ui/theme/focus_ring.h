#pragma once

#include <QColor>

class QPainter;
class QRectF;

namespace tw::ui {

// The theme's one mark of keyboard focus: a ring in the accent colour, alike on every
// control the keyboard reaches (buttons, navigation items, rows, tiles, switches), in both themes.
inline constexpr int focusRingWidth = 2;
QColor focusRingColour();

// Draws the ring just inside box, its corners rounded by radius.
void paintFocusRing(QPainter &painter, const QRectF &box, qreal radius);

} // namespace tw::ui
