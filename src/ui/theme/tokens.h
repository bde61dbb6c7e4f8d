#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace tw::ui {

// The small palette every screen is drawn with, in its light or dark variant.
struct Tokens {
    QColor ink;   // main text, icons, filled buttons, the brand mark
    QColor ink2;  // secondary text
    QColor muted; // captions, labels, hints
    QColor line;  // borders, dividers, gauge tracks
    QColor paper; // page background
    QColor card;  // card surfaces
    bool isDark = false;

    static const Tokens &light();
    static const Tokens &dark();
    static const Tokens &forBrightness(bool dark) { return dark ? Tokens::dark() : Tokens::light(); }

    // Resolves against the theme in force where the widget is drawn (its palette),
    // so a part of the screen can carry its own theme.
    static const Tokens &of(const QWidget *widget);
    static const Tokens &of(const QPalette &palette);
};

// Palette roles that carry the text tokens, so that labels follow a theme change
// through palette propagation alone. ink2 has no natural role; LinkVisited is
// otherwise unused by our widgets.
namespace role {
inline constexpr QPalette::ColorRole ink = QPalette::WindowText;
inline constexpr QPalette::ColorRole ink2 = QPalette::LinkVisited;
inline constexpr QPalette::ColorRole muted = QPalette::PlaceholderText;
inline constexpr QPalette::ColorRole line = QPalette::Mid;
inline constexpr QPalette::ColorRole paper = QPalette::Window;
inline constexpr QPalette::ColorRole card = QPalette::Base;
} // namespace role

// State colours; the same in both themes.
namespace fixed {
inline const QColor good = QColor::fromRgba(0xFF1F8A5C);
inline const QColor warn = QColor::fromRgba(0xFF9A6A06);
inline const QColor caution = QColor::fromRgba(0xFFC2622B);
inline const QColor bad = QColor::fromRgba(0xFFB3402E);
inline const QColor accent = QColor::fromRgba(0xFFC94F1E);
inline const QColor blue = QColor::fromRgba(0xFF2779A7);
inline const QColor violet = QColor::fromRgba(0xFF6D5AA8);
} // namespace fixed

// c with the given opacity (0..1).
QColor withOpacity(const QColor &c, double opacity);

// The colour f of the way from `from` to `to` (0..1), channel by channel.
QColor blend(const QColor &from, const QColor &to, double f);

} // namespace tw::ui
