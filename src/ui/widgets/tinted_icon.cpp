/*
 * Paints one named icon at a fixed square size, in the colour that colour() works out at each
 * paint.
 */
#include "ui/widgets/tinted_icon.h"

#include "ui/theme/icons.h"

#include <QPainter>

namespace tw::ui {

TintedIcon::TintedIcon(QString name, int size, QColor colour, QWidget *parent)
    : QWidget(parent), name_(std::move(name)), colour_(std::move(colour)) {
    setFixedSize(size, size);
}

// colour_ stays empty here, which makes colour() fall back to the role.
TintedIcon::TintedIcon(QString name, int size, QPalette::ColorRole role, QWidget *parent)
    : QWidget(parent), name_(std::move(name)), role_(role) {
    setFixedSize(size, size);
}

// The role is looked up in the current palette at each call, so a changed palette shows at the
// next paint.
QColor TintedIcon::colour() const { return colour_ ? *colour_ : palette().color(role_); }

void TintedIcon::paintEvent(QPaintEvent *) {
    QPainter(this).drawPixmap(0, 0, iconPixmap(name_, colour(), width(), devicePixelRatioF()));
}

} // namespace tw::ui
