/*
 * Paints a rounded outline with an icon centred in it, both sized from the fixed square box given
 * at construction.
 */
#include "ui/widgets/sport_badge.h"

#include "ui/theme/icons.h"
#include "ui/theme/tokens.h"

#include <QPainter>

namespace tw::ui {

namespace {
constexpr double boxRadius = 10;
constexpr double iconShare = 0.48; // icon edge as a share of the box edge
} // namespace

SportBadge::SportBadge(const QString &icon, int boxSize, QWidget *parent) : QWidget(parent), icon_(icon) {
    setFixedSize(boxSize, boxSize);
}

void SportBadge::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(t.line, 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the one-pixel stroke on whole pixels inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), boxRadius, boxRadius);
    // A box of 50 gives an icon of 24, drawn 13 from the left and top edges.
    const int iconSize = qRound(width() * iconShare);
    painter.drawPixmap((width() - iconSize) / 2, (height() - iconSize) / 2,
                       iconPixmap(icon_, t.ink, iconSize, devicePixelRatioF()));
}

} // namespace tw::ui
