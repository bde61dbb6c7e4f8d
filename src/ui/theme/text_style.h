#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

#include <optional>

class QLabel;

namespace tw::ui {

// A text style in the family "Inter"; attributes left unset are inherited.
struct TextStyle {
    QFont font;
    std::optional<QColor> color;              // a fixed colour …
    std::optional<QPalette::ColorRole> role;  // … or a token role that follows the theme
    std::optional<double> height;             // line height as a multiple of the size

    TextStyle in(QPalette::ColorRole tokenRole) const {
        TextStyle s = *this;
        s.role = tokenRole;
        s.color.reset();
        return s;
    }

    // Sets font and text colour on a label, and the line height on the plain text it holds
    // (shown as rich text then; the words stay as they are).
    void applyTo(QLabel *label) const;
    // A new label in this style, named for tests and style sheets.
    QLabel *label(const QString &text, const QString &objectName = QString()) const;
};

// size and letterSpacing in logical pixels; fontWeight as in CSS (400 regular … 800 extra bold).
TextStyle interStyle(double size, std::optional<QColor> color = std::nullopt,
                     std::optional<int> fontWeight = std::nullopt, std::optional<double> height = std::nullopt,
                     std::optional<double> letterSpacing = std::nullopt);

// The recurring roles.
TextStyle screenTitleStyle();
TextStyle dialogTitleStyle();
TextStyle formCaptionStyle(); // the upper-case caption above an input
TextStyle bodyStyle();
TextStyle buttonLabelStyle();

} // namespace tw::ui
