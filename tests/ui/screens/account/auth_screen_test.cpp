#include "online/account.h"
#include "support/loopback_http.h"
#include "ui/screens/account/auth_screen.h"
#include "ui/widgets/snack_bar.h"
#include "widget_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw::ui {
namespace {

// The auth screen over a real account client, pointed at a loopback server or at none.
struct AuthFixture : test::UiFixture {
    std::unique_ptr<test::LoopbackHttp> server;
    Account account{state};
    std::unique_ptr<AuthScreen> screen;

    explicit AuthFixture(bool withServer = true) {
        if (withServer) {
            server = std::make_unique<test::LoopbackHttp>();
            state.serverUrl.set(server->url());
        }
        context.services.login = [this](QString e, QString p) { return account.login(std::move(e), std::move(p)); };
        context.services.registerAccount = [this](QString e, QString n, QString p) {
            return account.registerAccount(std::move(e), std::move(n), std::move(p));
        };
    }
    AuthScreen *show() {
        screen = std::make_unique<AuthScreen>(context);
        screen->resize(600, 800);
        screen->show();
        return screen.get();
    }
    QLineEdit *edit(const QString &name) const { return screen->findChild<QLineEdit *>(name); }
    QPushButton *button(const QString &name) const { return screen->findChild<QPushButton *>(name); }
    QString text(const QString &name) const { return test::visibleText(*screen, name); }
    QString snack() const {
        auto *bar = screen->window()->findChild<SnackBar *>();
        return bar ? bar->text() : QString();
    }
    void fill(const QString &name, const QString &email, const QString &password) {
        edit(u"nameField"_s)->setText(name);
        edit(u"emailField"_s)->setText(email);
        edit(u"passwordField"_s)->setText(password);
    }
};

TEST(AuthScreen, LocalModeSaysSoAndAnswersEverySubmission) {
    AuthFixture f(false);
    f.show();
    EXPECT_EQ(f.text(u"localModeNote"_s),
              u"Hinweis: In dieser Version ist noch kein Server hinterlegt — die App läuft im lokalen Modus."_s);
    for (const bool registering : {true, false}) {
        if (!registering)
            f.button(u"switchModeButton"_s)->click();
        f.fill(u"Lena"_s, u"lena@example.org"_s, u"geheim123"_s);
        f.button(u"submitButton"_s)->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.snack().isEmpty(); }, 5000));
        EXPECT_EQ(f.snack(), u"Kein Server konfiguriert — lokaler Modus."_s);
        EXPECT_FALSE(f.screen->busy());
    }
}

TEST(AuthScreen, SwitchingModesKeepsWhatWasTyped) {
    AuthFixture f;
    f.show();
    EXPECT_EQ(f.text(u"authHeading"_s), u"Konto erstellen."_s);
    EXPECT_TRUE(f.edit(u"nameField"_s)->isVisible());
    EXPECT_EQ(f.edit(u"passwordField"_s)->placeholderText(), u"Passwort (mind. 8 Zeichen)"_s);
    EXPECT_EQ(test::visibleNamed<QLabel>(*f.screen, u"forgotNote"_s).size(), 0);
    EXPECT_EQ(test::visibleNamed<QLabel>(*f.screen, u"localModeNote"_s).size(), 0);
    f.fill(u"Lena"_s, u"lena@example.org"_s, u"geheim123"_s);

    f.button(u"switchModeButton"_s)->click();
    EXPECT_EQ(f.text(u"authHeading"_s), u"Willkommen zurück."_s);
    EXPECT_EQ(f.text(u"authSubLine"_s), u"Mit deinem TIDEWREN-Konto anmelden."_s);
    EXPECT_FALSE(f.edit(u"nameField"_s)->isVisible());
    EXPECT_EQ(f.edit(u"emailField"_s)->text(), u"lena@example.org"_s);
    EXPECT_EQ(f.edit(u"passwordField"_s)->text(), u"geheim123"_s);
    EXPECT_EQ(f.edit(u"passwordField"_s)->placeholderText(), u"Passwort"_s);
    EXPECT_EQ(f.button(u"submitButton"_s)->text(), u"Anmelden"_s);
    EXPECT_TRUE(f.text(u"forgotNote"_s).startsWith(u"Passwort vergessen? Kurze Mail an "_s));
    EXPECT_TRUE(f.text(u"forgotNote"_s).endsWith(u" — wir setzen es im Testbetrieb manuell zurück."_s));

    f.button(u"switchModeButton"_s)->click();
    EXPECT_EQ(f.edit(u"nameField"_s)->text(), u"Lena"_s);
}

TEST(AuthScreen, ThePasswordIsHiddenUntilTheEyeShowsIt) {
    AuthFixture f;
    f.show();
    QLineEdit *password = f.edit(u"passwordField"_s);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    auto *eye = f.screen->findChild<QAction *>(u"showPassword"_s);
    eye->trigger();
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(eye->text(), u"Passwort verbergen"_s);
    eye->trigger();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
}

TEST(AuthScreen, ARegistrationWithABlankNameKeepsTheLocalName) {
    for (const auto &[typed, expected] : {std::pair{u"   "_s, u"Mara"_s}, std::pair{u" Lena "_s, u"Lena"_s}}) {
        AuthFixture f;
        f.server->on("/api/register", test::LoopbackHttp::json(R"({"token":"t"})"));
        f.state.userName.set(u"Mara"_s);
        f.show();
        QSignalSpy finished(f.screen.get(), &AuthScreen::finished);
        f.fill(typed, u"lena@example.org"_s, u"geheim123"_s);
        QTest::keyClick(f.edit(u"passwordField"_s), Qt::Key_Return);
        ASSERT_TRUE(finished.wait(10000));
        EXPECT_EQ(f.state.userName.get(), expected);
        EXPECT_EQ(f.snack(), u"Konto erstellt — willkommen bei TIDEWREN!"_s);
    }
}

TEST(AuthScreen, BusyWhileTheServerAnswersYetTheOtherButtonsWork) {
    AuthFixture f;
    f.server->on("/api/login", test::LoopbackHttp::delayed(std::chrono::milliseconds(1500),
                                                          test::LoopbackHttp::json("{}", 401)));
    f.show();
    f.button(u"switchModeButton"_s)->click();
    f.fill(QString(), u"lena@example.org"_s, u"falsch123"_s);
    f.button(u"submitButton"_s)->click();
    EXPECT_TRUE(f.screen->busy());
    EXPECT_FALSE(f.button(u"submitButton"_s)->isEnabled());
    EXPECT_EQ(f.button(u"submitButton"_s)->text(), u"Einen Moment …"_s);
    f.button(u"switchModeButton"_s)->click(); // still works
    EXPECT_TRUE(f.screen->registerMode());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.screen->busy(); }, 20000));
    EXPECT_TRUE(f.button(u"submitButton"_s)->isEnabled());
    EXPECT_EQ(f.snack(), u"E-Mail oder Passwort stimmt nicht."_s);
    EXPECT_EQ(f.edit(u"passwordField"_s)->text(), u"falsch123"_s) << "kept for a second try";
}

TEST(AuthScreen, WithoutAnAccountSetsAuthSkippedAndGoesOn) {
    AuthFixture f;
    f.show();
    QSignalSpy finished(f.screen.get(), &AuthScreen::finished);
    f.button(u"skipButton"_s)->click();
    EXPECT_TRUE(f.state.authSkipped.get());
    EXPECT_EQ(finished.size(), 1);
}

} // namespace
} // namespace tw::ui
