/*
 * Drives the account, provider, Garmin and import folder rows of the settings screen with clicks
 * and keys, and checks the texts, dialogs, notes and addresses that result. The account services
 * are lambdas in the fixture that count their calls; the fake logout also writes to the shared
 * state, which the rows follow without being reopened. A test builds its own fixture, prepares
 * state and services, calls show() and only then touches rows, because the row and dialog helpers
 * search the screen that show() creates. Answers that come through coroutines are waited for
 * before they are checked.
 */
#include "screens/settings/settings_fixture.h"
#include "ui/screens/account/auth_screen.h"
#include "ui/shell/page_route.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw::ui {
namespace {

using test::SettingsFixture;

// The fake connect service and the expected addresses are both built from this value, so it can
// change in one place.
const QString server = u"https://konto.example.org"_s;

// Account services that answer like the account client, and count the calls.
struct AccountFixture : SettingsFixture {
    // Counted per fixture object: a loop that builds a fixture in each pass starts again at zero.
    int logouts = 0;
    int deletions = 0;
    int refreshes = 0;
    // The answer of the fake deletion: empty means success, a text is the failure the screen shows
    // as its note.
    std::optional<QString> deletionFailure;
    // Provider names in the order they were asked for; an empty list proves that no connection was
    // attempted.
    QStringList connectAsked;

    // The lambdas capture this, so the fixture must stay where it was built for as long as the
    // screen can call them. The base constructor has run by now, so opened is already being filled
    // by its shell service.
    AccountFixture() {
        // Clears token and mail but keeps the server address, so the screen falls back to "server
        // known, nobody logged in".
        context.services.logout = [this] {
            ++logouts;
            state.authToken.set(std::nullopt);
            state.accountEmail.set(std::nullopt);
        };
        // Leaves token and mail in the state, unlike logout. The captured pointer lives in the
        // lambda object and not in the coroutine, so this service must not be replaced while a
        // deletion is still sleeping.
        context.services.deleteAccount = [this]() -> QCoro::Task<std::optional<QString>> {
            ++deletions;
            co_await QCoro::sleepFor(std::chrono::milliseconds(1)); // the server answers later
            // Read after the wait: the value set at that moment is the answer.
            co_return deletionFailure;
        };
        // Only counts. A test that needs the connection to appear replaces this service with one
        // that sets the flag.
        context.services.refreshAccountStatus = [this]() -> QCoro::Task<> {
            ++refreshes;
            co_return;
        };
        // Answers with an address and an empty message; the failure case has it the other way
        // round, no address and a message.
        context.services.connectUrl = [this](QString provider) -> QCoro::Task<ConnectTarget> {
            connectAsked << provider;
            co_return ConnectTarget{server + u"/"_s + provider + u"/connect?ticket=t1"_s, {}};
        };
    }
    // An empty url gives a token without a server, a state that the rows treat differently from
    // being logged in.
    void logIn(const QString &url = server) {
        state.serverUrl.set(url);
        state.authToken.set(u"token"_s);
        state.accountEmail.set(u"ilvana@example.org"_s);
    }
    // Null when no such screen is open. Pending deferred deletions are carried out first,
    // otherwise a screen already given up with deleteLater() would still be found.
    AuthScreen *authScreen() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return screen->findChild<AuthScreen *>();
    }
};

// Walks one open screen through four states: no server, server without token, logged in,
// connected. show() is called once, so each new text must come from the row following the state.
TEST(SettingsAccount, RowTextsFollowTheAccount) {
    AccountFixture f;
    f.show();
    EXPECT_EQ(f.title(u"accountRow"_s), u"Konto erstellen oder anmelden"_s);
    EXPECT_EQ(f.subtitle(u"accountRow"_s), u"Noch kein Server hinterlegt — lokaler Modus"_s);
    f.state.serverUrl.set(server);
    EXPECT_EQ(f.subtitle(u"accountRow"_s), u"Gleicher Plan auf PC und Handy"_s);
    EXPECT_EQ(f.subtitle(u"stravaRow"_s), u"Erst TIDEWREN-Konto anlegen, dann Strava verbinden"_s);
    EXPECT_EQ(f.subtitle(u"polarRow"_s),
              u"Verbinden über Konto (sobald Server aktiv) — bis dahin: FIT/GPX-Export in den Import-Ordner"_s);

    f.logIn();
    EXPECT_EQ(f.title(u"accountRow"_s), u"Angemeldet"_s);
    EXPECT_EQ(f.subtitle(u"accountRow"_s), u"ilvana@example.org — tippen für Abmelden & Konto-Optionen"_s);
    EXPECT_EQ(f.subtitle(u"stravaRow"_s),
              u"Mit deinem Strava-Konto verbinden — Login läuft sicher im Browser bei Strava"_s);
    EXPECT_EQ(f.subtitle(u"polarRow"_s), u"Mit deinem Polar-Konto verbinden — Login läuft sicher im Browser bei Polar"_s);
    EXPECT_EQ(f.row(u"stravaRow"_s)->mark(), TileRow::Mark::chevron);

    // Both flags change after the logged-in texts were checked, so the marks are seen going from
    // chevron to check.
    f.state.stravaConnected.set(true);
    f.state.polarConnected.set(true);
    EXPECT_EQ(f.subtitle(u"stravaRow"_s), u"Verbunden — Aktivitäten werden übernommen. Powered by Strava."_s);
    EXPECT_EQ(f.subtitle(u"polarRow"_s), u"Verbunden — Trainings werden über dein Konto geladen"_s);
    EXPECT_EQ(f.row(u"stravaRow"_s)->mark(), TileRow::Mark::check);
    EXPECT_EQ(f.row(u"polarRow"_s)->mark(), TileRow::Mark::check);
}

TEST(SettingsAccount, LoggedOutTheRowOpensTheAuthScreenAsAPage) {
    AccountFixture f;
    f.show();
    f.tap(u"accountRow"_s);
    AuthScreen *auth = f.authScreen();
    ASSERT_TRUE(auth);
    // The spy must be listening before finished() is emitted, because the page may be popped
    // during that very call.
    QSignalSpy popped(PageRoute::of(auth), &PageRoute::popped);
    Q_EMIT auth->finished();
    // The count is looked at first: wait() only reacts to a further signal and would run into its
    // 5 seconds if popped had already come.
    EXPECT_TRUE(popped.size() == 1 || popped.wait(5000)) << "going on returns to the settings";
}

TEST(SettingsAccount, LogoutFromTheAccountOptions) {
    AccountFixture f;
    f.logIn();
    f.show();
    f.tap(u"accountRow"_s);
    EXPECT_EQ(f.dialogTitle(), u"Konto: ilvana@example.org"_s);
    EXPECT_EQ(f.options(), (QStringList{u"Abmelden (Daten bleiben lokal erhalten)"_s, u"Konto endgültig löschen (DSGVO)"_s}));
    // Checked without waiting afterwards: the dialog closes, the service runs and the note appears
    // within the click.
    f.choose(u"Abmelden (Daten bleiben lokal erhalten)"_s);
    EXPECT_FALSE(f.dialog());
    EXPECT_EQ(f.logouts, 1);
    EXPECT_EQ(f.note(), u"Abgemeldet."_s);
    EXPECT_EQ(f.title(u"accountRow"_s), u"Konto erstellen oder anmelden"_s);
}

// The options open on no entry: an Enter after the one or the click that opened them neither
// logs out nor asks to delete. Tab then reaches the entries.
TEST(SettingsAccount, ASecondEnterInTheAccountOptionsChangesNothing) {
    // A fresh fixture per pass, since the first pass ends logged out and would leave no options to
    // open.
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "opened by Enter" : "opened by a click");
        AccountFixture f;
        f.logIn();
        f.show();
        // pressKey sends to the window with the focus. Without an active window it would fall back
        // to the screen's window and the keys would miss the dialog.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.screen.get()));
        if (byKey) {
            f.row(u"accountRow"_s)->setFocus();
            f.pressKey(Qt::Key_Return);
        } else {
            // A real press and release, unlike tap(), which calls click() on the row and leaves
            // out the mouse handling.
            QTest::mouseClick(f.row(u"accountRow"_s), Qt::LeftButton);
        }
        ASSERT_TRUE(QTest::qWaitFor([&f] { return f.dialog() != nullptr; }, 5000));
        ASSERT_EQ(f.dialogTitle(), u"Konto: ilvana@example.org"_s);
        // Return and the keypad's Enter are separate keys in Qt, so both are tried.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
            f.pressKey(key);
        EXPECT_EQ(f.dialogTitle(), u"Konto: ilvana@example.org"_s) << "the options are still open";
        EXPECT_EQ(f.logouts, 0);
        EXPECT_EQ(f.state.authToken(), u"token"_s);
        EXPECT_EQ(f.note(), QString());

        // Proves that the keys do reach the dialog, so the zero logouts above are not just lost
        // key presses.
        f.pressKey(Qt::Key_Tab);
        f.pressKey(Qt::Key_Return);
        EXPECT_EQ(f.logouts, 1) << "the first entry, reached deliberately";
        EXPECT_EQ(f.note(), u"Abgemeldet."_s);
    }
}

TEST(SettingsAccount, DeletionOnlyAfterConfirmation) {
    AccountFixture f;
    f.logIn();
    f.show();
    // Goes through two dialogs: the row opens the options, the chosen option closes them and opens
    // the question, whose title and text are checked each time.
    const auto askDeletion = [&f] {
        f.tap(u"accountRow"_s);
        f.choose(u"Konto endgültig löschen (DSGVO)"_s);
        EXPECT_EQ(f.dialogTitle(), u"Konto endgültig löschen?"_s);
        EXPECT_EQ(test::visibleText(*f.dialog(), u"dialogText"_s),
                  u"Entfernt dein Konto samt E-Mail, Geräte-Verknüpfung und Polar-/Strava-Verbindung unwiderruflich "
                  u"vom Server. Deine lokalen Trainingsdaten bleiben auf diesem Gerät."_s);
    };
    // Declined by the button, by Escape and by Enter, which never means yes here.
    for (const int way : {0, 1, 2}) {
        // 0 presses the cancel button, 1 sends Escape, 2 sends Return. After each the dialog must
        // be gone, so that the next pass can start from the row again.
        askDeletion();
        if (way == 0)
            f.press(u"cancelButton"_s);
        else
            QTest::keyClick(f.dialog(), way == 1 ? Qt::Key_Escape : Qt::Key_Return);
        EXPECT_FALSE(f.dialog());
    }
    EXPECT_EQ(f.deletions, 0);
    EXPECT_EQ(f.note(), QString());
    EXPECT_EQ(f.state.accountEmail(), u"ilvana@example.org"_s);

    // A failed deletion must leave the account logged in: the next askDeletion() needs the
    // options, which a logged-out row would not open.
    f.deletionFailure = u"Server nicht erreichbar — Internetverbindung prüfen."_s;
    askDeletion();
    f.press(u"confirmButton"_s);
    // The fake answers after a millisecond, so the note cannot be there yet when press() returns.
    EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.note().isEmpty(); }, 5000));
    EXPECT_EQ(f.note(), u"Server nicht erreichbar — Internetverbindung prüfen."_s);

    f.deletionFailure.reset();
    askDeletion();
    f.press(u"confirmButton"_s);
    // Waits for this very text and not just for any note, because the failure note from the
    // attempt before may still be showing.
    EXPECT_TRUE(QTest::qWaitFor([&f] { return f.note() == u"Konto gelöscht."_s; }, 5000));
    // One failed and one successful attempt; the three declined ones never reached the service.
    EXPECT_EQ(f.deletions, 2);
}

TEST(SettingsAccount, LoggedInWithoutServerStaysLocal) {
    AccountFixture f;
    f.logIn(QString()); // a token left from a run with a server
    f.show();
    EXPECT_EQ(f.subtitle(u"stravaRow"_s), u"Erst TIDEWREN-Konto anlegen, dann Strava verbinden"_s);
    // Without a server the two providers answer differently: Strava with a note, Polar with a
    // dialog that explains the file export.
    f.tap(u"stravaRow"_s);
    EXPECT_EQ(f.note(), u"Noch kein Server hinterlegt — Strava folgt, sobald der Testserver online ist."_s);
    f.tap(u"polarRow"_s);
    EXPECT_EQ(f.dialogTitle(), u"Polar verbinden"_s);
    EXPECT_EQ(test::visibleText(*f.dialog(), u"dialogText"_s),
              u"Die Verbindung mit deinem Polar-Konto läuft über den TIDEWREN-Server, und der ist noch nicht "
              u"hinterlegt. Sobald er online ist, verbindest du Polar hier mit einem Tipp.\n\nBis dahin: Trainings als "
              u"FIT-Datei exportieren (Polar Flow → Training → Export) und in den Import-Ordner legen — TIDEWREN liest "
              u"sie automatisch ein."_s);
    f.press(u"closeButton"_s);
    EXPECT_FALSE(f.dialog());
    EXPECT_TRUE(f.connectAsked.isEmpty());
    EXPECT_TRUE(f.opened.isEmpty());
}

TEST(SettingsAccount, WithServerButNoTokenTheProvidersOpenTheAuthScreen) {
    for (const QString &provider : {u"stravaRow"_s, u"polarRow"_s}) {
        // Built anew for each row, so an auth screen opened by the first cannot satisfy the check
        // for the second.
        AccountFixture f;
        f.state.serverUrl.set(server);
        f.show();
        f.tap(provider);
        EXPECT_TRUE(f.authScreen()) << provider.toStdString();
        EXPECT_TRUE(f.connectAsked.isEmpty());
    }
}

TEST(SettingsAccount, ConnectingOpensTheBrowserWithTheServersAddress) {
    for (const auto &[rowName, provider] : {std::pair{u"stravaRow"_s, u"strava"_s}, std::pair{u"polarRow"_s, u"polar"_s}}) {
        SCOPED_TRACE(provider.toStdString());
        AccountFixture f;
        f.logIn();
        // Already connected: the browser opens anew and the poll ends without asking the server.
        f.state.stravaConnected.set(true);
        f.state.polarConnected.set(true);
        f.show();
        f.tap(rowName);
        // The address arrives through a coroutine, so the call to the shell is awaited before the
        // recorded lists are compared.
        ASSERT_TRUE(QTest::qWaitFor([&f] { return !f.opened.isEmpty(); }, 5000));
        EXPECT_EQ(f.connectAsked, QStringList{provider});
        EXPECT_EQ(f.opened, QStringList{server + u"/"_s + provider + u"/connect?ticket=t1"_s});
        EXPECT_EQ(f.note(), u"Browser geöffnet — nach der Freigabe hier kurz warten, der Status aktualisiert sich."_s);
        EXPECT_EQ(f.refreshes, 0);
    }
}

TEST(SettingsAccount, AfterTheBrowserTheStatusIsAskedUntilTheServerReportsTheConnection) {
    const struct {
        QString row, provider, connectedText;
    } cases[] = {{u"stravaRow"_s, u"strava"_s, u"Verbunden — Aktivitäten werden übernommen. Powered by Strava."_s},
                 {u"polarRow"_s, u"polar"_s, u"Verbunden — Trainings werden über dein Konto geladen"_s}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.provider.toStdString());
        AccountFixture f;
        f.logIn();
        // Set before the tap that starts the asking. The 10 ms step lets the third question come
        // well within the 10 seconds waited below.
        f.context.services.connectPoll = {24, std::chrono::milliseconds(10)};
        // A reference to the live flag, so setting it in the service below changes the state that
        // the row follows.
        Observable<bool> &connected = c.provider == u"strava"_s ? f.state.stravaConnected : f.state.polarConnected;
        // The athlete confirms in the browser while the third question is on its way.
        f.context.services.refreshAccountStatus = [&f, &connected]() -> QCoro::Task<> {
            // Questions one and two leave the flag as it was; the third sets it, and the subtitle
            // changes from there.
            if (++f.refreshes == 3)
                connected.set(true);
            co_return;
        };
        f.show();
        // Kept to show that the connected text was not already there before the tap.
        const QString before = f.subtitle(c.row);
        f.tap(c.row);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.subtitle(c.row) == c.connectedText; }, 10000)) << before.toStdString();
        EXPECT_NE(before, c.connectedText);
        // Fewer would mean the text changed without the server's word, more that the asking went
        // on after the connection was reported.
        EXPECT_EQ(f.refreshes, 3);
        EXPECT_EQ(f.opened.size(), 1);
    }
}

TEST(SettingsAccount, NoConnectAddressShowsTheAccountsMessage) {
    AccountFixture f;
    f.logIn();
    f.context.services.connectUrl = [](QString) -> QCoro::Task<ConnectTarget> {
        // With no address the message is shown word for word and nothing is handed to the shell.
        co_return ConnectTarget{std::nullopt, u"Verbinden fehlgeschlagen (Server: 503)."_s};
    };
    f.show();
    f.tap(u"stravaRow"_s);
    EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.note().isEmpty(); }, 5000));
    EXPECT_EQ(f.note(), u"Verbinden fehlgeschlagen (Server: 503)."_s);
    EXPECT_TRUE(f.opened.isEmpty());
}

TEST(SettingsConnections, GarminRowCountsImportsAndOpensTheGuide) {
    AccountFixture f;
    int guides = 0;
    f.context.services.showDataUploadGuide = [&guides](QWidget *) { ++guides; };
    f.show();
    EXPECT_EQ(f.subtitle(u"garminRow"_s), u"Tippen für die einfache Anleitung: Trainings von Garmin in TIDEWREN laden"_s);
    EXPECT_EQ(f.row(u"garminRow"_s)->mark(), TileRow::Mark::chevron);
    QList<ImportedActivity> imported;
    // Three entries, a0.fit to a2.fit, dated today, yesterday and the day before; the subtitle
    // must count 3.
    for (int i = 0; i < 3; ++i)
        imported.append({u"a%1.fit"_s.arg(i), u"laufen"_s, f.clock.now().addDays(-i), 40, 140, 0, 8.0, {}});
    // The list is published as a whole through a new shared pointer, and setting it is what makes
    // the open row change text and mark.
    f.state.importedActivities.set(makeShared<QList<ImportedActivity>>(imported));
    EXPECT_EQ(f.subtitle(u"garminRow"_s), u"Aus deinen Dateien — 3 Aktivitäten geladen. Tippen für die Upload-Anleitung."_s);
    EXPECT_EQ(f.row(u"garminRow"_s)->mark(), TileRow::Mark::check);
    // The guide still opens once activities are loaded; the check mark does not turn the tap off.
    f.tap(u"garminRow"_s);
    EXPECT_EQ(guides, 1);
}

TEST(SettingsConnections, ImportFolderIsCreatedThenOpened) {
    AccountFixture f;
    QTemporaryDir home;
    // Neither Documents nor the folder inside it exists in the new temporary directory, so the tap
    // has to create both levels.
    const QString folder = home.filePath(u"Documents/TIDEWREN-Import"_s);
    f.context.services.importDir = folder;
    f.show();
    EXPECT_EQ(f.subtitle(u"importFolderRow"_s),
              u"GPX-, FIT- und TCX-Dateien hier ablegen — TIDEWREN liest sie automatisch ein"_s);
    f.tap(u"importFolderRow"_s);
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(f.opened, QStringList{folder});

    f.context.services.importDir.reset(); // no documents folder: nothing happens
    f.tap(u"importFolderRow"_s);
    // Still the one entry from the first tap.
    EXPECT_EQ(f.opened.size(), 1);
}

} // namespace
} // namespace tw::ui
