#pragma once

#include <QColor>
#include <QPushButton>

#include <optional>

namespace tw::ui {

// Buttons in the theme's two styles; the theme's style sheet draws them by
// their "variant" property.
QPushButton *filledButton(const QString &text, QWidget *parent = nullptr);
QPushButton *outlinedButton(const QString &text, QWidget *parent = nullptr);
// Filled in the colour `bad`, for the action that cannot be undone.
QPushButton *dangerButton(const QString &text, QWidget *parent = nullptr);
// An entry of a menu or a choice list: full width, text on the left, a soft fill under the
// pointer or the focus; in ink unless a colour is given.
QPushButton *menuButton(const QString &text, std::optional<QColor> colour = std::nullopt, QWidget *parent = nullptr);
// A link-like button without a frame, in ink or, muted, in the hint colour.
QPushButton *textButton(const QString &text, bool muted = false, QWidget *parent = nullptr);

} // namespace tw::ui
