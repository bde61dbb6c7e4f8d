#include "ui/theme/text_style.h"

#include "ui/theme/tokens.h"

#include <QLabel>

namespace tw::ui {

namespace {
// Sizes are logical pixels; Qt sizes fonts in points at 96 logical dpi.
constexpr double pointsPerPixel = 72.0 / 96.0;
} // namespace

TextStyle interStyle(double size, std::optional<QColor> color, std::optional<int> fontWeight,
                     std::optional<double> height, std::optional<double> letterSpacing) {
    QFont font(QStringLiteral("Inter"));
    font.setPointSizeF(size * pointsPerPixel);
    if (fontWeight)
        font.setWeight(static_cast<QFont::Weight>(*fontWeight));
    if (letterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    return {font, color, std::nullopt, height};
}

void TextStyle::applyTo(QLabel *label) const {
    label->setFont(font);
    if (role)
        label->setForegroundRole(*role);
    if (color) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, *color);
        label->setPalette(p);
    }
}

QLabel *TextStyle::label(const QString &text, const QString &objectName) const {
    auto *made = new QLabel(text);
    made->setObjectName(objectName);
    applyTo(made);
    return made;
}

TextStyle screenTitleStyle() { return interStyle(28, std::nullopt, 800, std::nullopt, -0.6); }
TextStyle dialogTitleStyle() { return interStyle(17, std::nullopt, 800); }
TextStyle formCaptionStyle() { return interStyle(10, std::nullopt, 600, std::nullopt, 1.2).in(role::muted); }
TextStyle bodyStyle() { return interStyle(12.5); }
TextStyle buttonLabelStyle() { return interStyle(12.5, std::nullopt, 600); }

} // namespace tw::ui
