#pragma once

#include "core/app_state.h"
#include "core/observable.h"

#include <QObject>
#include <QPalette>
#include <QString>

namespace tw::ui {

// One application theme: the palette the widgets read their tokens from and
// the style sheet for buttons, scroll bars and tool tips.
struct Theme {
    QPalette palette;
    QString styleSheet;
    bool dark = false;
};

// Both themes come from this one builder.
Theme buildTheme(bool dark);

// The palette of one brightness, for a part of a screen that keeps its own theme.
inline QPalette themePalette(bool dark) { return buildTheme(dark).palette; }

// The widget style for the whole application, before its first window, with its keyboard
// conventions (Enter presses the focused button).
void installAppStyle();

// Makes the application follow themeModeNotifier; "system" follows the desktop.
// Changes after the first are animated over 200 ms.
class ThemeController : public QObject {
    Q_OBJECT
public:
    explicit ThemeController(Observable<ThemeModeSetting> &mode, QObject *parent = nullptr);

    bool isDark() const { return dark_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply(bool animate);
    bool wantsDark() const;

    Observable<ThemeModeSetting> &mode_;
    Subscription subscription_;
    bool desktopPaletteDark_ = false;
    bool dark_ = false;
    bool applied_ = false;
};

} // namespace tw::ui
