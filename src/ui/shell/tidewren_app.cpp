/*
 * Moves the main window through its start sequence, one page at a time in a single FadeHost:
 * splash, then login or onboarding where needed, then the shell. Each step is triggered by the
 * finished() signal of the page before it, and showing the next page makes the host delete that
 * one.
 */
#include "ui/shell/tidewren_app.h"

#include "ui/screens/account/auth_screen.h"
#include "ui/screens/onboarding/onboarding_screen.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/fade_host.h"
#include "ui/shell/splash_gate.h"
#include "ui/shell/start_route.h"

#include <QVBoxLayout>

namespace tw::ui {

namespace {
constexpr int routeFadeMs = 280;
}

TidewrenApp::TidewrenApp(AppContext &context, int initialScreen, QWidget *parent)
    : QWidget(parent), context_(context), initialScreen_(initialScreen),
      host_(new FadeHost(routeFadeMs, QEasingCurve(QEasingCurve::InOutQuad), this)) {
    setWindowTitle(QStringLiteral("TIDEWREN"));
    setMinimumSize(360, 560);
    resize(1280, 800);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(host_);

    auto *splash = new SplashGate(context_);
    connect(splash, &SplashGate::finished, this, &TidewrenApp::leaveSplash);
    host_->setPage(splash, false);
}

QWidget *TidewrenApp::currentPage() const { return host_->page(); }

void TidewrenApp::showPage(QWidget *page) { host_->setPage(page, true); }

void TidewrenApp::leaveSplash() {
    switch (routeAfterSplash(context_.state)) {
    case StartRoute::auth: {
        auto *auth = new AuthScreen(context_);
        // onboardingDone is read when login ends, not when it opens. Going straight on, without
        // routeAfterSplash(), means this step cannot lead to login again.
        connect(auth, &AuthScreen::finished, this, [this] {
            if (context_.state.onboardingDone.get())
                enterShell();
            else
                showOnboarding();
        });
        showPage(auth);
        return;
    }
    case StartRoute::onboarding:
        showOnboarding();
        return;
    case StartRoute::shell:
        enterShell();
        return;
    }
}

void TidewrenApp::showOnboarding() {
    auto *onboarding = new OnboardingScreen(context_);
    connect(onboarding, &OnboardingScreen::finished, this, &TidewrenApp::enterShell);
    showPage(onboarding);
}

// The start index waits in initialScreen_ until here, since the shell is built only once the
// earlier steps are over.
void TidewrenApp::enterShell() { showPage(new AppShell(context_, initialScreen_)); }

} // namespace tw::ui
