/*
 * Creates every button through one helper, which sets the variant name, font, cursor and focus
 * policy; the public functions differ in the variant they pass and in small adjustments
 * afterwards.
 */
#include "ui/widgets/buttons.h"

#include "ui/theme/text_style.h"

namespace tw::ui {

namespace {
QPushButton *make(const QString &text, const char *variant, QWidget *parent) {
    auto *button = new QPushButton(text, parent);
    // Set before the button is first styled. Qt does not re-evaluate property selectors by itself
    // when the property changes later.
    button->setProperty("variant", QLatin1String(variant));
    button->setFont(buttonLabelStyle().font);
    button->setCursor(Qt::PointingHandCursor);
    // Reached with Tab, not focused by a click: the theme's focus ring then means the keyboard.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}
} // namespace

QPushButton *filledButton(const QString &text, QWidget *parent) { return make(text, "filled", parent); }
QPushButton *outlinedButton(const QString &text, QWidget *parent) { return make(text, "outlined", parent); }
QPushButton *dangerButton(const QString &text, QWidget *parent) { return make(text, "danger", parent); }
QPushButton *menuButton(const QString &text, std::optional<QColor> colour, QWidget *parent) {
    QPushButton *button = make(text, "menu", parent);
    // name() yields #rrggbb, so any transparency of the colour is dropped.
    if (colour)
        button->setStyleSheet(QStringLiteral("color: %1;").arg(colour->name()));
    return button;
}

QPushButton *textButton(const QString &text, bool muted, QWidget *parent) {
    QPushButton *button = make(text, muted ? "textMuted" : "text", parent);
    // Inside a dialog push buttons are auto-default unless told otherwise; this keeps a text
    // button from becoming the one Enter presses.
    button->setAutoDefault(false);
    return button;
}

} // namespace tw::ui
