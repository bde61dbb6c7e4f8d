#pragma once

#include <QPushButton>

namespace tw::ui {

// Buttons in the theme's two styles (and a flat one for app bars); the style
// sheet of the theme draws them by their "variant" property.
QPushButton *filledButton(const QString &text, QWidget *parent = nullptr);
QPushButton *outlinedButton(const QString &text, QWidget *parent = nullptr);
QPushButton *textButton(const QString &text, QWidget *parent = nullptr);

} // namespace tw::ui
