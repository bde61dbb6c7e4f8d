/*
 * Builds the palette and style sheet for light or dark and switches them while the program runs.
 * ThemeController works out the brightness from the mode setting and the system, and buildTheme
 * supplies the matching pair. Changes arrive through the mode's listener or the application's
 * event filter. Both lead to apply, which returns early if the brightness is the same and
 * otherwise fades a picture of the old look out over each visible window.
 */
#include "ui/theme/theme.h"

#include "platform/system_theme.h"
#include "ui/theme/easing.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/enter_presses_button.h"
#include "ui/widgets/fade_overlay.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace tw::ui {

namespace {

constexpr int themeFadeMs = 200;

// Writes #AARRGGBB, so colours made by withOpacity keep their alpha in the sheet.
QString hex(const QColor &c) { return c.name(QColor::HexArgb); }

// Rule order counts: the focus rules stand last, so they win over hover and pressed rules of equal
// weight. Their paddings are written for a ring width of 2: a filled button has 10px 18px and no
// border, and 2 plus 8px 16px takes the same room. A change to focusRingWidth needs new paddings
// here.
QString styleSheetFor(const Tokens &t, const QColor &filledText) {
    // Colours are written in; the sheet is rebuilt on every theme change.
    return QStringLiteral(R"(
QPushButton[variant="filled"] { background: %1; color: %2; border: none; border-radius: 10px; padding: 10px 18px; }
QPushButton[variant="filled"]:hover { background: %3; }
QPushButton[variant="filled"]:pressed { background: %4; }
QPushButton[variant="filled"]:disabled { background: %5; color: %6; }
QPushButton[variant="outlined"] { background: transparent; color: %1; border: 1px solid %5; border-radius: 10px; padding: 9px 17px; }
QPushButton[variant="outlined"]:hover { background: %7; }
QPushButton[variant="outlined"]:disabled { color: %6; }
QPushButton[variant="text"] { background: transparent; color: %1; border: none; padding: 8px 4px; }
QPushButton[variant="text"]:hover { text-decoration: underline; }
QPushButton[variant="textMuted"] { background: transparent; color: %6; border: none; padding: 8px 4px; }
QPushButton[variant="textMuted"]:hover { text-decoration: underline; }
QPushButton[variant="menu"] { background: transparent; color: %1; border: none; border-radius: 8px; padding: 8px 14px; text-align: left; }
QPushButton[variant="menu"]:hover, QPushButton[variant="menu"]:focus { background: %7; }
QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; border: none; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }
QScrollBar::handle:vertical { background: %5; border-radius: 4px; min-height: 32px; margin: 2px; }
QScrollBar::add-line, QScrollBar::sub-line, QScrollBar::add-page, QScrollBar::sub-page { background: none; height: 0; }
QToolTip { background: %1; color: %2; border: none; border-radius: 6px; padding: 4px 8px; }
QLineEdit, QPlainTextEdit, QSpinBox, QComboBox { background: %8; color: %1; border: 1px solid %5; border-radius: 10px; padding: 8px 10px; selection-background-color: %1; selection-color: %9; }
QLineEdit:focus, QPlainTextEdit:focus, QSpinBox:focus, QComboBox:focus { border: 1px solid %1; }
)")
        .arg(hex(t.ink), hex(filledText), hex(withOpacity(t.ink, 0.88)), hex(withOpacity(t.ink, 0.76)), hex(t.line),
             hex(t.muted), hex(withOpacity(t.ink, 0.06)), hex(t.card), hex(t.paper)) +
           // The destructive action: the same in both themes.
           QStringLiteral(R"(
QPushButton[variant="danger"] { background: %1; color: #FFFFFF; border: none; border-radius: 10px; padding: 10px 18px; }
QPushButton[variant="danger"]:hover { background: %2; }
QPushButton[variant="danger"]:pressed { background: %3; }
)")
               .arg(hex(fixed::bad), hex(withOpacity(fixed::bad, 0.88)), hex(withOpacity(fixed::bad, 0.76))) +
           // The one focus ring: the border grows to the ring's width and the padding gives way, so
           // nothing moves; no dotted outline of the style on top.
           QStringLiteral(R"(
QPushButton { outline: none; }
QPushButton[variant="filled"]:focus, QPushButton[variant="outlined"]:focus, QPushButton[variant="danger"]:focus {
  border: %2px solid %1; padding: 8px 16px; }
QPushButton[variant="text"]:focus, QPushButton[variant="textMuted"]:focus {
  border: %2px solid %1; border-radius: 8px; padding: 6px 2px; }
QPushButton[variant="menu"]:focus { border: %2px solid %1; padding: 6px 12px; }
)")
               .arg(hex(focusRingColour()))
               .arg(focusRingWidth);
}

} // namespace

void installAppStyle() {
    // Fusion paints from our palette on every system; the native Windows style keeps drawing
    // its own light frames and shadows under a dark theme.
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Dereferences qApp, so the application object must exist by now.
    installEnterPressesButton(*qApp);
}

// Only computes values; ThemeController::apply is what installs them.
Theme buildTheme(bool dark) {
    const Tokens &t = Tokens::forBrightness(dark);
    // The key colour is ink; filled buttons put light paper on it, or dark ink on light.
    const QColor filledText = QColor::fromRgba(dark ? 0xFF1B1917 : 0xFFF6F4F1);

    QPalette p;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, role::paper, t.paper);
        p.setColor(group, role::ink, t.ink);
        p.setColor(group, role::card, t.card);
        p.setColor(group, QPalette::AlternateBase, t.paper);
        p.setColor(group, QPalette::Text, t.ink);
        p.setColor(group, QPalette::Button, t.card);
        p.setColor(group, QPalette::ButtonText, t.ink);
        p.setColor(group, role::muted, t.muted);
        p.setColor(group, role::ink2, t.ink2);
        p.setColor(group, role::line, t.line);
        p.setColor(group, QPalette::Midlight, t.line);
        p.setColor(group, QPalette::Dark, t.line);
        p.setColor(group, QPalette::Light, t.card);
        p.setColor(group, QPalette::Shadow, QColor::fromRgba(0xFF1B1917));
        p.setColor(group, QPalette::BrightText, filledText);
        p.setColor(group, QPalette::Highlight, t.ink);
        p.setColor(group, QPalette::HighlightedText, t.paper);
        p.setColor(group, QPalette::ToolTipBase, t.ink);
        p.setColor(group, QPalette::ToolTipText, filledText);
        p.setColor(group, QPalette::Link, fixed::accent);
    }
    // Has to follow the loop, which writes these same three roles for the disabled group too.
    p.setColor(QPalette::Disabled, role::ink, t.muted);
    p.setColor(QPalette::Disabled, QPalette::Text, t.muted);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, t.muted);
    return {p, styleSheetFor(t, filledText), dark};
}

// Needs the application object, and no palette of ours set before it, or desktopPaletteDark_ would
// record that one instead of the desktop's. The last call sets the first theme without a fade.
ThemeController::ThemeController(Observable<ThemeModeSetting> &mode, QObject *parent)
    : QObject(parent), mode_(mode) {
    // The desktop's own palette, read before ours replaces it.
    desktopPaletteDark_ = QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
    qApp->installEventFilter(this);
    // The value passed in is unused, since wantsDark reads mode_ itself; mode_ must hold the new
    // setting by the time listeners run.
    subscription_ = mode_.listen([this](ThemeModeSetting) { apply(true); });
    apply(false);
}

// An explicit mode decides alone. In system mode the platform's answer counts, and the brightness
// read in the constructor steps in only when the platform gives none.
bool ThemeController::wantsDark() const {
    switch (mode_.get()) {
    case ThemeModeSetting::dark:
        return true;
    case ThemeModeSetting::light:
        return false;
    case ThemeModeSetting::system:
        break;
    }
    return platform::systemPrefersDark().value_or(desktopPaletteDark_);
}

void ThemeController::apply(bool animate) {
    const bool dark = wantsDark();
    // applied_ lets the first call through whatever dark_ holds. A change from system to dark on a
    // dark desktop stops here, with no fade and no restyling.
    if (applied_ && dark == dark_)
        return;
    // The pictures have to be grabbed before the palette and sheet change, because grab renders a
    // window as it looks at that moment. Hidden or empty windows have nothing to fade.
    if (animate && applied_) {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && !window->size().isEmpty())
                FadeOverlay::fadeOut(window, window->grab(), themeFadeMs, easeInOutCubicCurve());
        }
    }
    // Recorded before the new look is installed, so if those calls lead back into apply, it finds
    // nothing left to do.
    dark_ = dark;
    applied_ = true;
    const Theme theme = buildTheme(dark);
    QApplication::setPalette(theme.palette);
    qApp->setStyleSheet(theme.styleSheet);
}

// Installed on the application, so it also sees events meant for other objects and has to check
// watched. In a fixed mode a desktop change has no effect. The base class's result is returned, so
// the event still reaches its receiver.
bool ThemeController::eventFilter(QObject *watched, QEvent *event) {
    // The desktop switched between light and dark while we run.
    if (watched == qApp && event->type() == QEvent::ThemeChange && mode_.get() == ThemeModeSetting::system)
        apply(true);
    return QObject::eventFilter(watched, event);
}

} // namespace tw::ui
