/*
 * Keeps the two colour sets as function-local statics, built on first use, and chooses between
 * them by the brightness of a palette's window colour. A widget therefore finds its theme from its
 * own palette, without asking a controller.
 */
#include "ui/theme/tokens.h"

#include <QPalette>
#include <QWidget>

#include <cmath>

namespace tw::ui {

const Tokens &Tokens::light() {
    static const Tokens t{QColor::fromRgba(0xFF1B1917), QColor::fromRgba(0xFF57534C), QColor::fromRgba(0xFF6E6961),
                          QColor::fromRgba(0xFFE9E5DF), QColor::fromRgba(0xFFF6F4F1), QColor::fromRgba(0xFFFFFFFF),
                          false};
    return t;
}

const Tokens &Tokens::dark() {
    static const Tokens t{QColor::fromRgba(0xFFF2EFEA), QColor::fromRgba(0xFFB5AFA6), QColor::fromRgba(0xFF9B958B),
                          QColor::fromRgba(0xFF2C2A27), QColor::fromRgba(0xFF131211), QColor::fromRgba(0xFF1C1B19),
                          true};
    return t;
}

const Tokens &Tokens::of(const QPalette &palette) {
    // The light paper has a lightness of about 0.96 and the dark one about 0.07, so 0.5 tells them
    // apart.
    return forBrightness(palette.color(QPalette::Window).lightnessF() < 0.5);
}

const Tokens &Tokens::of(const QWidget *widget) { return widget ? of(widget->palette()) : light(); }

QColor blend(const QColor &from, const QColor &to, double f) {
    // Rounds to the nearest step: 10 to 20 at 0.25 is 12.5, which gives 13.
    const auto mix = [f](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * f)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()),
                  mix(from.alpha(), to.alpha()));
}

QColor withOpacity(const QColor &c, double opacity) {
    QColor out = c;
    // Scales the alpha c already has: 0.5 at opacity 0.5 becomes 0.25.
    out.setAlphaF(static_cast<float>(c.alphaF() * opacity));
    return out;
}

} // namespace tw::ui
