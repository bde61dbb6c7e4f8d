#pragma once

#include <QPushButton>

namespace tw::ui {

// Buttons in the theme's two styles; the theme's style sheet draws them by
// their "variant" property.
QPushButton *filledButton(const QString &text, QWidget *parent = nullptr);
QPushButton *outlinedButton(const QString &text, QWidget *parent = nullptr);

} // namespace tw::ui
