#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace tw::ui {

// An outline icon from the embedded set, tinted, at size × size logical pixels.
QPixmap iconPixmap(const QString &name, const QColor &color, int size, double devicePixelRatio);

} // namespace tw::ui
