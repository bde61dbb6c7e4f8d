/*
 * Checks the way from app start to the main shell: the choice of the first page from the state,
 * the splash with its quip and hold time, and the window that swaps one page for the next. The
 * tests build a UiFixture, set its state or clock, and then create the object under test on that
 * same context. The hold time is waited out once, on a bare SplashGate; the window tests call
 * leaveSplash() themselves.
 */
#include "ui/screens/onboarding/onboarding_screen.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/splash_gate.h"
#include "ui/shell/start_route.h"
#include "ui/shell/tidewren_app.h"
#include "widget_fixture.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

TEST(StartRoute, LoginOnboardingOrShell) {
    struct Case {
        const char *serverUrl;
        bool token, skipped, onboarded;
        StartRoute route;
    };
    // The login question comes before the onboarding one: the first two rows differ only in
    // onboarded and both give auth. A token or a skipped login settles that question, and
    // onboarded then picks shell or onboarding.
    const Case cases[] = {
        {"https://konto.example", false, false, true, StartRoute::auth}, // even after onboarding
        {"https://konto.example", false, false, false, StartRoute::auth},
        {"https://konto.example", true, false, true, StartRoute::shell},
        {"https://konto.example", false, true, false, StartRoute::onboarding},
        {"", false, false, true, StartRoute::shell}, // no server: never a login
        {"", false, false, false, StartRoute::onboarding},
    };
    for (const auto &c : cases) {
        // A new fixture for each row keeps a token set by one row out of the next.
        test::UiFixture f;
        f.state.serverUrl.set(QString::fromUtf8(c.serverUrl));
        if (c.token)
            f.state.authToken.set(QStringLiteral("t"));
        f.state.authSkipped.set(c.skipped);
        f.state.onboardingDone.set(c.onboarded);
        EXPECT_EQ(routeAfterSplash(f.state), c.route) << c.serverUrl << c.token << c.skipped << c.onboarded;
    }
}

TEST(SplashGate, QuipFollowsTheSettingAndPersona) {
    test::UiFixture f;
    f.state.quipsEnabled.set(false);
    // A temporary gate is built for each check, so it sees the settings and clock as they stand at
    // that moment.
    EXPECT_EQ(SplashGate(f.context).quip(), QStringLiteral("Einen Moment …"));

    f.state.quipsEnabled.set(true);
    f.state.demoProfile.set(DemoProfile::joris);
    // joris runs and rides: three running quips, then three cycling ones, picked by
    // the epoch second modulo 6. 16 Dec 2026 07:30:05 is 1797406205 in UTC; every
    // zone offset is a whole multiple of 6 s, so the pick is the sixth quip anywhere.
    f.clock.set(QDateTime(QDate(2026, 12, 16), QTime(7, 30, 5)));
    EXPECT_EQ(SplashGate(f.context).quip(), QStringLiteral("Wir warten kurz das Ende der Abfahrt ab."));
    f.clock.set(QDateTime(QDate(2026, 12, 16), QTime(7, 30, 7)));
    // Two seconds later the epoch second is 1797406207, which leaves 1 modulo 6, so the second
    // quip is due.
    EXPECT_EQ(SplashGate(f.context).quip(), QStringLiteral("Schuhe zubinden — fast fertig."));
}

TEST(SplashGate, AsksToLeaveAfterItsHoldTime) {
    test::UiFixture f;
    SplashGate splash(f.context);
    // The spy must be connected before show(), or an early signal would be missed by both the wait
    // and the count.
    QSignalSpy finished(&splash, &SplashGate::finished);
    QElapsedTimer held;
    held.start();
    splash.show();
    ASSERT_TRUE(finished.wait(30000));
    // A precise timer never fires early; a loaded machine can only make it later.
    EXPECT_GE(held.elapsed(), SplashGate::holdMs - 5);
    EXPECT_EQ(finished.count(), 1);
    auto *word = splash.findChild<QLabel *>(QStringLiteral("splashWord"));
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->text(), QStringLiteral("TIDEWREN"));
}

TEST(TidewrenApp, StartsOnTheSplashAndLeadsOn) {
    test::UiFixture f;
    TidewrenApp window(f.context, 3);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("TIDEWREN"));
    EXPECT_NE(qobject_cast<SplashGate *>(window.currentPage()), nullptr);

    window.leaveSplash(); // not onboarded yet
    auto *onboarding = qobject_cast<OnboardingScreen *>(window.currentPage());
    ASSERT_NE(onboarding, nullptr);
    // Stops on the last page: with three pages it steps from index 0 to 2, where 2 + 1 < 3 fails.
    // One more next() then finishes the onboarding.
    while (onboarding->pageIndex() + 1 < onboarding->pageCount())
        onboarding->next();
    onboarding->next(); // "Los geht's"
    EXPECT_TRUE(f.state.onboardingDone.get());
    auto *shell = qobject_cast<AppShell *>(window.currentPage());
    ASSERT_NE(shell, nullptr);
    // The 3 given to the constructor has to survive the splash and the onboarding until the shell
    // is built.
    EXPECT_EQ(shell->railIndex(), 3);
}

TEST(TidewrenApp, OnboardedAthleteGoesStraightToTheShell) {
    test::UiFixture f;
    f.state.onboardingDone.set(true);
    TidewrenApp window(f.context, 0);
    window.leaveSplash();
    EXPECT_NE(qobject_cast<AppShell *>(window.currentPage()), nullptr);
}

} // namespace
} // namespace tw::ui
