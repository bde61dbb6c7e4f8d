/*
 * Walks the auth screen and the update dialog through their states and grabs each one. A server
 * address and a canned login are put into the shared context first, so submitting the form shows
 * the refusal from refusedLogin. Each block's host owns its widgets and destroys them at the end
 * of the block, before the next change of state. At the end the address is put back and the
 * services are emptied.
 */
#include "app/screenshots_account.h"

#include "app/screenshot_support.h"
#include "core/app_state.h"
#include "ui/app_context.h"
#include "ui/dialogs/update_dialog.h"
#include "ui/screens/account/auth_screen.h"

#include <QCoroTask>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tw::app {

namespace {

// Refuses every login with the same text, whatever the two arguments hold, so the error note
// doesn't depend on a server.
QCoro::Task<std::optional<QString>> refusedLogin(QString, QString) {
    co_return std::optional<QString>(u"E-Mail oder Passwort stimmt nicht."_s);
}

void fill(ui::AuthScreen *screen, const QString &email) {
    // Fields are found by object name, so a field renamed in the screen has to be renamed here.
    screen->findChild<QLineEdit *>(u"nameField"_s)->setText(u"Lena"_s);
    screen->findChild<QLineEdit *>(u"emailField"_s)->setText(email);
    screen->findChild<QLineEdit *>(u"passwordField"_s)->setText(u"geheim123"_s);
}

} // namespace

void shootAccount(Shot &shot, ui::AppContext &context, const QSize &size, const QString &suffix) {
    AppState &state = context.state;
    const QString server = state.serverUrl.get();
    state.serverUrl.set(u"https://konto.tidewren.example"_s);
    context.services.login = refusedLogin;
    {
        auto *screen = new ui::AuthScreen(context);
        const auto host = onPaper(screen, size);
        shot.save(host.get(), u"auth-register"_s + suffix);
        // Filled after the register grab, which shows the form untouched.
        fill(screen, u"lena@example.org"_s);
        screen->findChild<QPushButton *>(u"switchModeButton"_s)->click();
        settle(50);
        shot.save(host.get(), u"auth-login"_s + suffix);
        screen->findChild<QPushButton *>(u"submitButton"_s)->click();
        settle(400); // the note slides in
        shot.save(host.get(), u"auth-error"_s + suffix);
    }
    state.serverUrl.set(QString());
    {
        const auto host = onPaper(new ui::AuthScreen(context), size);
        shot.save(host.get(), u"auth-local"_s + suffix);
    }
    {
        const auto host = onPaper(new QWidget, size);
        ui::offerUpdate(host.get(),
                        makeShared<UpdateInfo>(UpdateInfo{7, u"0.9.5"_s,
                                                          u"Neu: Ausrüstung mit Verschleiß, Konto und Profil-Sync."_s,
                                                          QString()}),
                        {});
        settle(150);
        if (auto *dialog = host->findChild<ui::UpdateDialog *>()) {
            shot.save(dialog, u"update-dialog"_s + suffix);
            dialog->close();
        }
    }
    state.serverUrl.set(server);
    // Empties all services, not just login.
    context.services = {};
}

} // namespace tw::app
