#pragma once

#include "ui/app_context.h"

#include <QWidget>

namespace tw::ui {

class AppShell;
class FadeHost;
class ThemeController;

// The application window: the start screen first, then login, onboarding or the
// main window, each fading in over the one before.
class TidewrenApp : public QWidget {
    Q_OBJECT
public:
    TidewrenApp(AppContext &context, int initialScreen, QWidget *parent = nullptr);

    QWidget *currentPage() const;
    // After the start screen: where the rules lead.
    void leaveSplash();
    void enterShell();

private:
    void showOnboarding();
    void showPage(QWidget *page);

    AppContext &context_;
    int initialScreen_;
    FadeHost *host_;
};

} // namespace tw::ui
