/*
 * Drives the sign-up and login screen through real clicks and key presses and checks texts, focus,
 * masking and the state it leaves behind. Form input travels from the screen through the context's
 * service callbacks to a real account client, which talks to a loopback server or, with no address
 * set, answers in local mode. Results come back as a snack bar text, the finished signal or a
 * changed value in the shared state. A test registers the server's replies before it submits, and
 * waits on the event loop wherever an answer has to travel.
 */
#include "online/account.h"
#include "support/loopback_http.h"
#include "ui/screens/account/auth_screen.h"
#include "ui/shell/fade_host.h"
#include "ui/shell/page_route.h"
#include "ui/theme/theme.h"
#include "ui/widgets/snack_bar.h"
#include "widget_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw::ui {
namespace {

// The auth screen over a real account client, pointed at a loopback server or at none.
struct AuthFixture : test::UiFixture {
    // Members are destroyed in reverse order: the screen goes first, then the account its
    // callbacks use, then the server. The state and context of the base class outlive all three.
    std::unique_ptr<test::LoopbackHttp> server;
    Account account{state};
    std::unique_ptr<AuthScreen> screen;

    explicit AuthFixture(bool withServer = true) {
        if (withServer) {
            server = std::make_unique<test::LoopbackHttp>();
            // The account was already built from the state before this body runs, so the server's
            // address reaches it through that shared state. Without a server the address is left
            // untouched.
            state.serverUrl.set(server->url());
        }
        // Both callbacks capture this, so the fixture must stay where it was built, and they must
        // be in the context before show() creates the screen.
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
    // findChild gives null for an unknown name, so the strings in the tests must match the object
    // names the screen sets.
    QLineEdit *edit(const QString &name) const { return screen->findChild<QLineEdit *>(name); }
    QPushButton *button(const QString &name) const { return screen->findChild<QPushButton *>(name); }
    QString text(const QString &name) const { return test::visibleText(*screen, name); }
    QString snack() const {
        // Searched from the top-level window, so a bar placed outside the screen itself is found
        // too. No bar reads as an empty string, which lets a test poll for the first message.
        auto *bar = screen->window()->findChild<SnackBar *>();
        return bar ? bar->text() : QString();
    }
    void fill(const QString &name, const QString &email, const QString &password) {
        // setText replaces the content and also works on a hidden field, so the same helper serves
        // the login mode, where the name isn't shown.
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
    // The screen opens in registration mode, so true has to come first; a single click then leads
    // to the login for the second round.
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
    // hasFocus() is true only inside the active window, so the focus check after the switch
    // depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.screen.get()));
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
    EXPECT_TRUE(f.edit(u"emailField"_s)->hasFocus());
    EXPECT_FALSE(f.edit(u"emailField"_s)->hasSelectedText()) << "typing goes on after the e-mail";
    EXPECT_EQ(f.edit(u"passwordField"_s)->text(), u"geheim123"_s);
    EXPECT_EQ(f.edit(u"passwordField"_s)->placeholderText(), u"Passwort"_s);
    EXPECT_EQ(f.button(u"submitButton"_s)->text(), u"Anmelden"_s);
    // Only the two ends of the note are compared; the mail address between them is left open.
    EXPECT_TRUE(f.text(u"forgotNote"_s).startsWith(u"Passwort vergessen? Kurze Mail an "_s));
    EXPECT_TRUE(f.text(u"forgotNote"_s).endsWith(u" — wir setzen es im Testbetrieb manuell zurück."_s));

    f.button(u"switchModeButton"_s)->click();
    // The name field was hidden, not cleared, so its text is back after the round trip.
    EXPECT_EQ(f.edit(u"nameField"_s)->text(), u"Lena"_s);
}

// Types where the keyboard is, as a person would.
void typeAtFocus(const QString &text) {
    // Looked up anew on each call, because keyClicks sends its whole text to one widget. A failed
    // assertion leaves only this helper, and the calling test runs on.
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus) << "no widget takes the keys";
    QTest::keyClicks(focus, text);
}

// Typing starts in the first field however the screen comes up: in a window of its own, as
// the app's page after the splash, or as a page over the settings. A mode switch starts over.
TEST(AuthScreen, TypingStartsInTheFirstField) {
    enum class Shown { ownWindow, appPage, pageOverSettings };
    for (const Shown shown : {Shown::ownWindow, Shown::appPage, Shown::pageOverSettings}) {
        SCOPED_TRACE(static_cast<int>(shown));
        AuthFixture f;
        // Declared after the fixture and so destroyed before it, while the state and context are
        // still there.
        FadeHost host(0);
        QWidget settings;
        AuthScreen *auth = nullptr;
        if (shown == Shown::ownWindow) {
            auth = f.show();
        } else if (shown == Shown::appPage) {
            host.resize(600, 800);
            host.show();
            auth = new AuthScreen(f.context);
            host.setPage(auth);
        } else {
            settings.resize(600, 800);
            settings.show();
            auth = new AuthScreen(f.context);
            PageRoute::push(&settings, auth, std::nullopt);
        }
        ASSERT_TRUE(QTest::qWaitForWindowActive(auth->window()));
        // Only the first case fills f.screen; in the other two it stays null, so the fixture's
        // edit() and button() can't be used and lookups start from auth.
        const auto field = [auth](const QString &name) { return auth->findChild<QLineEdit *>(name)->text(); };

        typeAtFocus(u"Lena"_s);
        EXPECT_EQ(field(u"nameField"_s), u"Lena"_s);
        // The tab moves the focus from the name to the e-mail, and the next call types there.
        typeAtFocus(u"\t"_s);
        typeAtFocus(u"lena@example"_s);
        // To the login: the e-mail typed so far stays and the keys go on after it.
        QTest::mouseClick(auth->findChild<QPushButton *>(u"switchModeButton"_s), Qt::LeftButton);
        typeAtFocus(u".org"_s);
        EXPECT_EQ(field(u"emailField"_s), u"lena@example.org"_s);
        // A mouse press can hand the focus to the button, so the screen has to put it back into a
        // field. Typing then continues at the end: "Lena" becomes "Lena Marie", and the empty
        // password shows that no key went astray.
        QTest::mouseClick(auth->findChild<QPushButton *>(u"switchModeButton"_s), Qt::LeftButton);
        typeAtFocus(u" Marie"_s);
        EXPECT_EQ(field(u"nameField"_s), u"Lena Marie"_s);
        EXPECT_EQ(field(u"emailField"_s), u"lena@example.org"_s);
        EXPECT_EQ(field(u"passwordField"_s), QString());
    }
}

// Hidden as dots, whatever the widget style draws by default, also under the app's style sheet.
TEST(AuthScreen, ThePasswordIsHiddenUntilTheEyeShowsIt) {
    for (const bool themed : {false, true}) {
        SCOPED_TRACE(themed ? "with the theme's style sheet" : "bare");
        if (themed)
            qApp->setStyleSheet(buildTheme(false).styleSheet);
        AuthFixture f;
        f.show();
        QLineEdit *password = f.edit(u"passwordField"_s);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        QTest::keyClicks(password, u"abc"_s);
        // The echo mode alone wouldn't reveal which mask character the style draws, so the
        // displayed text is compared as well: three letters, three dots.
        EXPECT_EQ(password->displayText(), u"•••"_s);
        auto *eye = f.screen->findChild<QAction *>(u"showPassword"_s);
        eye->trigger();
        EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(password->displayText(), u"abc"_s);
        EXPECT_EQ(eye->text(), u"Passwort verbergen"_s);
        eye->trigger();
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        EXPECT_EQ(password->displayText(), u"•••"_s);
    }
}

TEST(AuthScreen, ARegistrationWithABlankNameKeepsTheLocalName) {
    // Three blanks trim to nothing and leave "Mara" in place, while " Lena " is stored as "Lena".
    // The reply carries just a token, so the name can't come from the server.
    for (const auto &[typed, expected] : {std::pair{u"   "_s, u"Mara"_s}, std::pair{u" Lena "_s, u"Lena"_s}}) {
        AuthFixture f;
        f.server->on("/api/register", test::LoopbackHttp::json(R"({"token":"t"})"));
        f.state.userName.set(u"Mara"_s);
        f.show();
        // The spy must be connected before the return key submits the form, or it could miss the
        // signal.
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
    // The delay leaves time to look at the busy state before the rejection arrives.
    f.server->on("/api/login", test::LoopbackHttp::delayed(std::chrono::milliseconds(1500),
                                                          test::LoopbackHttp::json("{}", 401)));
    f.show();
    f.button(u"switchModeButton"_s)->click();
    f.fill(QString(), u"lena@example.org"_s, u"falsch123"_s);
    f.button(u"submitButton"_s)->click();
    // No event loop has run since the click, so the screen must turn busy within the click itself.
    EXPECT_TRUE(f.screen->busy());
    EXPECT_FALSE(f.button(u"submitButton"_s)->isEnabled());
    EXPECT_EQ(f.button(u"submitButton"_s)->text(), u"Einen Moment …"_s);
    f.button(u"switchModeButton"_s)->click(); // still works
    EXPECT_TRUE(f.screen->registerMode());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.screen->busy(); }, 20000));
    EXPECT_TRUE(f.button(u"submitButton"_s)->isEnabled());
    // The rejected login is still reported as such, although the screen has meanwhile switched to
    // registration.
    EXPECT_EQ(f.snack(), u"E-Mail oder Passwort stimmt nicht."_s);
    EXPECT_EQ(f.edit(u"passwordField"_s)->text(), u"falsch123"_s) << "kept for a second try";
}

TEST(AuthScreen, WithoutAnAccountSetsAuthSkippedAndGoesOn) {
    AuthFixture f;
    f.show();
    QSignalSpy finished(f.screen.get(), &AuthScreen::finished);
    f.button(u"skipButton"_s)->click();
    EXPECT_TRUE(f.state.authSkipped.get());
    // Checked without waiting: skipping emits finished exactly once, during the click, and needs
    // no server reply.
    EXPECT_EQ(finished.size(), 1);
}

} // namespace
} // namespace tw::ui
