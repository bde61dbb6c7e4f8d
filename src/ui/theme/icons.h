#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace tw::ui {

// An outline icon from the embedded set, tinted, at size × size logical pixels.
QPixmap iconPixmap(const QString &name, const QColor &color, int size, double devicePixelRatio);
QIcon icon(const QString &name, const QColor &color, int size = 20);

} // namespace tw::ui
