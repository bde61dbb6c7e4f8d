/*
 * Builds the account and connection sections of the settings as rows that mirror the app state and
 * act on a click. A row hands follow() the function that writes its texts along with the
 * observables that function reads. Clicks look at the state of that moment and work through the
 * services in the context, several of which may be unset and are tested before use. Steps that
 * wait for the server are coroutines; they hold the window as a QPointer, since it may close
 * meanwhile. The context is held by reference and has to outlive the rows and these coroutines.
 */
#include "ui/screens/settings/account_sections.h"

#include "core/app_state.h"
#include "core/german_count.h"
#include "ingest/catalogue.h"
#include "online/connection_poll.h"
#include "ui/app_context.h"
#include "ui/screens/account/auth_screen.h"
#include "ui/screens/help/data_guide_dialog.h"
#include "ui/screens/settings/settings_dialogs.h"
#include "ui/screens/settings/settings_section.h"
#include "ui/shell/page_route.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/tile_row.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

// Texts the coroutines below show; kept out of their bodies.
const QString deletedNote = u"Konto gelöscht."_s;
const QString browserOpenedNote =
    u"Browser geöffnet — nach der Freigabe hier kurz warten, der Status aktualisiert sich."_s;
const QString noServerForStravaNote = u"Noch kein Server hinterlegt — Strava folgt, sobald der Testserver online ist."_s;
constexpr int browserNoteMs = 6000;

// An empty address is how the state says that no server is set.
bool hasServer(const AppState &state) { return !state.serverUrl().isEmpty(); }
// Connecting a provider depends on the token, while the account row goes by the e-mail address.
bool hasToken(const AppState &state) { return state.authToken().has_value(); }

void openAuthScreen(AppContext &context, QWidget *from) {
    auto *auth = new AuthScreen(context);
    PageRoute *route = PageRoute::push(from, auth, std::nullopt);
    // The route is the receiver, so the connection ends with it. Nothing is resumed after the
    // login: whoever came from a provider's row has to tap it again.
    QObject::connect(auth, &AuthScreen::finished, route, &PageRoute::pop);
}

QCoro::Task<> deleteAndReport(AppContext &context, QPointer<QWidget> window) {
    // The service returns a text only on failure; no value means the account is gone, and the
    // standard note is shown. Calling an unset service would throw, so the caller has to test it
    // first.
    const std::optional<QString> failure = co_await context.services.deleteAccount();
    // The window may have closed during the wait; the deletion has then still run, only without a
    // note.
    if (window)
        SnackBar::show(window, failure.value_or(deletedNote));
}

void confirmDeletion(AppContext &context, QWidget *window) {
    confirmDestructive(window, u"Konto endgültig löschen?"_s,
                       u"Entfernt dein Konto samt E-Mail, Geräte-Verknüpfung und Polar-/Strava-Verbindung "
                       u"unwiderruflich vom Server. Deine lokalen Trainingsdaten bleiben auf diesem Gerät."_s,
                       u"Endgültig löschen"_s, [&context, guard = QPointer<QWidget>(window)] {
                           // Tested here because deleteAndReport() calls the service without a
                           // check of its own.
                           if (context.services.deleteAccount)
                               deleteAndReport(context, guard);
                       });
}

void accountOptions(AppContext &context, QWidget *window, const QString &email) {
    const QString logout = u"Abmelden (Daten bleiben lokal erhalten)"_s;
    const QString remove = u"Konto endgültig löschen (DSGVO)"_s;
    pickChoice(
        window, u"Konto: "_s + email, {{logout, std::nullopt}, {remove, fixed::bad}},
        [&context, guard = QPointer<QWidget>(window), logout](const QString &choice) {
            // The choice arrives later than this function's return, so the window may be gone.
            if (!guard)
                return;
            // The choice comes back as the text of its entry, which is why the label is captured
            // and compared. Everything else leads to the deletion, so a third entry needs a branch
            // of its own.
            if (choice == logout) {
                if (context.services.logout)
                    context.services.logout();
                SnackBar::show(guard, u"Abgemeldet."_s);
            } else {
                // Deletes nothing yet; it opens a second dialog that asks for confirmation.
                confirmDeletion(context, guard);
            }
        },
        15);
}

// Opens the provider's connect address, then waits in the background for the server to
// report the connection.
QCoro::Task<> connectInBrowser(AppContext &context, QPointer<QWidget> window, QString provider,
                               Observable<bool> &connected) {
    // The provider's name is taken by value because it is needed across this wait. The flag is a
    // reference and has to live as long as the coroutine, which the app state's own flags do.
    const ConnectTarget target = co_await context.services.connectUrl(provider);
    // Without an address the target carries the message to show, and there is nothing to wait for.
    if (!target.url) {
        if (window)
            SnackBar::show(window, target.message);
        co_return;
    }
    if (context.services.openInShell)
        context.services.openInShell(*target.url);
    if (window)
        SnackBar::show(window, browserOpenedNote, browserNoteMs);
    // Runs whether or not the window is still open, so a connection approved in the browser after
    // the settings were closed can still be noticed.
    co_await pollUntilConnected(&context.backgroundScope, connected, context.services.refreshAccountStatus,
                                context.services.connectPoll);
}

void startConnection(AppContext &context, QWidget *window, const QString &provider, Observable<bool> &connected) {
    // Both services are needed, one for the address and one for the poll afterwards. They are
    // tested together, so the browser is not opened for a connection whose status could never be
    // asked for.
    if (context.services.connectUrl && context.services.refreshAccountStatus)
        connectInBrowser(context, window, provider, connected);
}

void connectStrava(AppContext &context, QWidget *window) {
    // The order matters: server first, then login, then connection. Each step needs the one before
    // it, and a tap performs only the first that is missing.
    if (!hasServer(context.state))
        SnackBar::show(window, noServerForStravaNote);
    else if (!hasToken(context.state))
        openAuthScreen(context, window);
    else
        startConnection(context, window, u"strava"_s, context.state.stravaConnected);
}

void polarInfo(QWidget *window) {
    showInfo(window, u"Polar verbinden"_s,
             u"Die Verbindung mit deinem Polar-Konto läuft über den TIDEWREN-Server, und der ist noch nicht "
             u"hinterlegt. Sobald er online ist, verbindest du Polar hier mit einem Tipp.\n\nBis dahin: Trainings als "
             u"FIT-Datei exportieren (Polar Flow → Training → Export) und in den Import-Ordner legen — TIDEWREN liest "
             u"sie automatisch ein."_s,
             u"Verstanden"_s);
}

void connectPolar(AppContext &context, QWidget *window) {
    // The same conditions as for Strava, but a missing server opens an explanation with the way
    // through exported files instead of a short note. A token without a server ends there too.
    if (hasServer(context.state) && hasToken(context.state))
        startConnection(context, window, u"polar"_s, context.state.polarConnected);
    else if (hasServer(context.state))
        openAuthScreen(context, window);
    else
        polarInfo(window);
}

// What a provider's row says: connected, ready to connect, or still without an account.
struct ProviderTexts {
    QString connected;
    QString ready;
    QString withoutAccount;
};

TileRow::Mark checkedWhen(bool connected) { return connected ? TileRow::Mark::check : TileRow::Mark::chevron; }

void addAccountRow(SettingsSection *in, AppContext &context) {
    AppState &state = context.state;
    auto *row = in->add(new TileRow(u"circle-user-round"_s, QString()));
    row->setObjectName(u"accountRow"_s);
    // Every observable read in the function has to be listed after it, or a change to the one left
    // out would not refresh the text.
    row->follow(
        [row, &state] {
            if (const OptString email = state.accountEmail()) {
                row->setTitle(u"Angemeldet"_s);
                row->setSubtitle(*email + u" — tippen für Abmelden & Konto-Optionen"_s);
            } else {
                row->setTitle(u"Konto erstellen oder anmelden"_s);
                row->setSubtitle(hasServer(state) ? u"Gleicher Plan auf PC und Handy"_s
                                                  : u"Noch kein Server hinterlegt — lokaler Modus"_s);
            }
        },
        state.accountEmail, state.serverUrl);
    // The e-mail address is read at the click and not captured, so the row opens the login after a
    // logout. The window is asked for at the click as well, because the row is not yet part of one
    // while it is built.
    QObject::connect(row, &QAbstractButton::clicked, row, [row, &context] {
        if (const OptString email = context.state.accountEmail())
            accountOptions(context, row->window(), *email);
        else
            openAuthScreen(context, row->window());
    });
}

// A provider's row: connected (with the check mark), or whether an account is still missing.
TileRow *addProviderRow(SettingsSection *in, AppContext &context, const QString &icon, const QString &title,
                        Observable<bool> &connected, const ProviderTexts &texts, void (*connect)(AppContext &, QWidget *)) {
    AppState &state = context.state;
    auto *row = in->add(new TileRow(icon, title));
    // The texts are copied into the function since the caller passes a temporary; the flag stays a
    // reference so that its current value is read.
    row->follow(
        [row, &state, &connected, texts] {
            // The connection comes first: a connected provider shows as connected even without a
            // token. Otherwise token and server must both be there for the "ready" text, and if
            // either is missing the row points to the account.
            row->setSubtitle(connected() ? texts.connected
                                         : hasToken(state) && hasServer(state) ? texts.ready : texts.withoutAccount);
            row->setMark(checkedWhen(connected()));
        },
        connected, state.authToken, state.serverUrl);
    QObject::connect(row, &QAbstractButton::clicked, row, [row, &context, connect] { connect(context, row->window()); });
    return row;
}

void addStravaRow(SettingsSection *in, AppContext &context) {
    // The three texts are matched by position: connected, ready to connect, without an account.
    addProviderRow(in, context, u"link"_s, u"Strava"_s, context.state.stravaConnected,
                   {u"Verbunden — Aktivitäten werden übernommen. Powered by Strava."_s,
                    u"Mit deinem Strava-Konto verbinden — Login läuft sicher im Browser bei Strava"_s,
                    u"Erst TIDEWREN-Konto anlegen, dann Strava verbinden"_s},
                   connectStrava)
        ->setObjectName(u"stravaRow"_s);
}

void addGarminRow(SettingsSection *in, AppContext &context) {
    AppState &state = context.state;
    auto *row = in->add(new TileRow(u"watch"_s, u"Garmin (Uhr oder Radcomputer)"_s));
    row->setObjectName(u"garminRow"_s);
    row->follow(
        [row, &state] {
            // No connection flag is read here: a single recorded activity is enough for the check
            // mark, and with none the row returns to the chevron and the hint about the guide.
            const qsizetype count = recordedCount(*state.importedActivities());
            // The files come from the import folder: nothing is connected that could say so.
            row->setSubtitle(count > 0 ? u"Aus deinen Dateien — %1 geladen. Tippen für die Upload-Anleitung."_s.arg(counted(count, u"Aktivität"_s, u"Aktivitäten"_s))
                                       : u"Tippen für die einfache Anleitung: Trainings von Garmin in TIDEWREN laden"_s);
            row->setMark(checkedWhen(count > 0));
        },
        state.importedActivities);
    QObject::connect(row, &QAbstractButton::clicked, row, [row, &context] {
        if (context.services.showDataUploadGuide)
            context.services.showDataUploadGuide(row->window());
    });
}

void addPolarRow(SettingsSection *in, AppContext &context) {
    addProviderRow(in, context, u"heart-pulse"_s, u"Polar"_s, context.state.polarConnected,
                   {u"Verbunden — Trainings werden über dein Konto geladen"_s,
                    u"Mit deinem Polar-Konto verbinden — Login läuft sicher im Browser bei Polar"_s,
                    u"Verbinden über Konto (sobald Server aktiv) — bis dahin: FIT/GPX-Export in den Import-Ordner"_s},
                   connectPolar)
        ->setObjectName(u"polarRow"_s);
}

// Its texts depend on no state, so this row does not need follow().
void addImportFolderRow(SettingsSection *in, AppContext &context) {
    auto *row = in->add(new TileRow(u"folder-open"_s, u"Import-Ordner öffnen"_s));
    row->setObjectName(u"importFolderRow"_s);
    row->setSubtitle(u"GPX-, FIT- und TCX-Dateien hier ablegen — TIDEWREN liest sie automatisch ein"_s);
    QObject::connect(row, &QAbstractButton::clicked, row, [&context] { openImportFolder(context); });
}

} // namespace

// The section is returned without a parent, so the caller has to place it in a layout or delete
// it. Its rows appear in the order of these calls.
QWidget *accountSection(AppContext &context) {
    auto *section = new SettingsSection(u"Konto"_s);
    addAccountRow(section, context);
    addStravaRow(section, context);
    return section;
}

QWidget *connectionsSection(AppContext &context) {
    auto *section = new SettingsSection(u"Verbindungen"_s);
    addGarminRow(section, context);
    addPolarRow(section, context);
    addImportFolderRow(section, context);
    return section;
}

} // namespace tw::ui
