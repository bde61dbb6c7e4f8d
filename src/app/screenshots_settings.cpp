/*
 * Saves pictures of the settings screen and its dialogs, first without an account, then with one,
 * and last the licence pages. Dialogs are reached as a user would, by clicking a named row, and
 * then looked up among the host's children. State is changed between blocks, before the next
 * screen is built, and each block's host ends with the block, so no screen lives through a change
 * meant for another. The account is made up by writing AppState directly, and logOut clears it
 * before the licence shots.
 */
#include "app/screenshots_settings.h"

#include "app/screenshot_support.h"
#include "core/app_state.h"
#include "core/clock.h"
#include "ui/app_context.h"
#include "ui/screens/help/licence_page.h"
#include "ui/screens/settings/settings_screen.h"
#include "ui/shell/page_route.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace tw::app {

namespace {

// The whole screen in window-high steps.
void shootPages(Shot &shot, ui::SettingsScreen *screen, QWidget *host, const QString &name) {
    // Scrolls by one pageStep per shot. With a maximum of 1500 and a step of 700 the bar stands at
    // 0, 700, 1400 and, clamped, 1500: four shots, the last overlapping the one before. A screen
    // that fits gives one shot, since its maximum is 0.
    QScrollBar *bar = screen->verticalScrollBar();
    // Lets the layout settle first, because the bar's range and page step depend on it.
    settle(100);
    for (int page = 0;; ++page) {
        bar->setValue(page * bar->pageStep());
        settle(50);
        shot.save(host, u"%1-%2"_s.arg(name).arg(page + 1));
        // Reads the value back instead of using page * pageStep, since setValue clamps to the
        // range; the last, partly overlapping step therefore ends the loop.
        if (bar->value() >= bar->maximum())
            break;
    }
    // Returns to the top for the shots that reuse this screen.
    bar->setValue(0);
}

// row must be the object name of a button on this screen. The click has to return while the dialog
// is still open, so this suits dialogs that do not block in exec(). The last dialog found is taken
// as the newest; null means that none exists.
QDialog *openFrom(ui::SettingsScreen *screen, QWidget *host, const QString &row) {
    screen->findChild<QAbstractButton *>(row)->click();
    settle(150);
    const auto dialogs = host->findChildren<QDialog *>();
    return dialogs.isEmpty() ? nullptr : dialogs.last();
}

void shootDialog(Shot &shot, ui::SettingsScreen *screen, QWidget *host, const QString &row, const QString &name) {
    if (QDialog *dialog = openFrom(screen, host, row)) {
        shot.save(dialog, name);
        dialog->close();
        // Gives the close, and any deletion it queues, time to run before the next openFrom
        // searches the same host.
        settle(50);
    }
}

// The number dialog after a figure it refuses: what it takes stands under the field.
void shootRefusedNumber(Shot &shot, ui::SettingsScreen *screen, QWidget *host, const QString &row, const QString &typed,
                        const QString &name) {
    // Goes through the field and the apply button, so the dialog's own check produces the message.
    // The dialog must stay open after the refusal, or there would be nothing to save.
    if (QDialog *dialog = openFrom(screen, host, row)) {
        dialog->findChild<QLineEdit *>()->setText(typed);
        dialog->findChild<QPushButton *>(u"applyButton"_s)->click();
        settle(50);
        shot.save(dialog, name);
        dialog->close();
        settle(50);
    }
}

void logIn(AppState &state, const QDateTime &now) {
    state.serverUrl.set(u"https://konto.example.org"_s);
    state.authToken.set(u"screenshot-token"_s);
    state.accountEmail.set(u"ilvana@example.org"_s);
    // One service is connected and the other is not, so the account shots cover both cases.
    state.stravaConnected.set(true);
    state.polarConnected.set(false);
    QList<ImportedActivity> activities;
    // 37 runs, two days apart, reach from 2 to 74 days back.
    for (int i = 1; i <= 37; ++i)
        activities.append({u"lauf-%1.fit"_s.arg(i), u"laufen"_s, now.addDays(-2 * i), 52, 146, 0, 10.4, {}});
    state.importedActivities.set(makeShared<QList<ImportedActivity>>(activities));
    state.userName.set(u"Ilvana"_s);
    state.userSport.set(u"Duathlon"_s);
    state.userGoal.set(u"Duathlon Sprint (5 km Lauf · 20 km Rad · 2,5 km Lauf)"_s);
    state.userFtp.set(245);
    state.testerId.set(u"T-4F2A"_s);
}

// The optional strings share a type and are cleared in one loop. serverUrl is set to an empty
// string instead, and userFtp has its own line because it is not a string. The sport that
// shootSettings sets before logIn is cleared here as well.
void logOut(AppState &state) {
    for (Observable<OptString> *item : {&state.authToken, &state.accountEmail, &state.userName, &state.userSport,
                                        &state.userGoal, &state.testerId})
        item->set(std::nullopt);
    state.serverUrl.set(QString());
    state.stravaConnected.set(false);
    state.importedActivities.set(makeShared<QList<ImportedActivity>>());
    state.userFtp.set(std::nullopt);
}

} // namespace

void shootSettings(Shot &shot, ui::AppContext &context, const QSize &size, const QString &suffix) {
    AppState &state = context.state;
    {
        auto *screen = new ui::SettingsScreen(context);
        const auto host = onPaper(screen, size);
        shootPages(shot, screen, host.get(), u"settings-local"_s + suffix);
        shootDialog(shot, screen, host.get(), u"nameRow"_s, u"settings-dialog-name"_s + suffix);
        shootDialog(shot, screen, host.get(), u"sportRow"_s, u"settings-dialog-sport"_s + suffix);
        shootDialog(shot, screen, host.get(), u"goalRow"_s, u"settings-dialog-goal"_s + suffix);
        shootDialog(shot, screen, host.get(), u"ftpRow"_s, u"settings-dialog-ftp"_s + suffix);
        shootRefusedNumber(shot, screen, host.get(), u"hrMaxRow"_s, u"999"_s, u"settings-dialog-hrmax-refused"_s + suffix);
        shootDialog(shot, screen, host.get(), u"cityRow"_s, u"settings-dialog-city"_s + suffix);
        shootDialog(shot, screen, host.get(), u"polarRow"_s, u"settings-dialog-polar-info"_s + suffix);
        shootDialog(shot, screen, host.get(), u"wipeRow"_s, u"settings-dialog-wipe"_s + suffix);
    }
    // Set before the next screen is built, so that screen starts with a main sport when its extras
    // row is clicked.
    state.userSport.set(u"Laufen"_s);
    {
        auto *screen = new ui::SettingsScreen(context);
        const auto host = onPaper(screen, size);
        shootDialog(shot, screen, host.get(), u"extrasRow"_s, u"settings-dialog-extras"_s + suffix);
    }
    logIn(state, context.clock.now());
    {
        auto *screen = new ui::SettingsScreen(context);
        const auto host = onPaper(screen, size);
        shootPages(shot, screen, host.get(), u"settings-account"_s + suffix);
        shootDialog(shot, screen, host.get(), u"duathlonRow"_s, u"settings-dialog-duathlon"_s + suffix);
        if (QDialog *options = openFrom(screen, host.get(), u"accountRow"_s)) {
            shot.save(options, u"settings-dialog-account"_s + suffix);
            const auto choices = options->findChildren<QAbstractButton *>(u"choiceOption"_s);
            // The last option is the one that leads to the delete dialog, so the order of the
            // options matters here.
            choices.last()->click();
            settle(150);
            const auto dialogs = host->findChildren<QDialog *>();
            // If the click opened nothing, the last dialog may still be the options dialog; the
            // comparison keeps it from being saved under the delete name.
            if (!dialogs.isEmpty() && dialogs.last() != options) {
                shot.save(dialogs.last(), u"settings-dialog-delete"_s + suffix);
                dialogs.last()->close();
            }
        }
    }
    logOut(state);
    {
        // An empty widget serves as the page, since the licence page is opened over the host
        // itself.
        const auto host = onPaper(new QWidget, size);
        ui::PageRoute *route = ui::openLicencePage(host.get(), context);
        settle(400);
        shot.save(host.get(), u"licences"_s + suffix);
        // Takes the first match among the rows of that name; the picture's name relies on it being
        // Qt's.
        route->page()->findChild<QAbstractButton *>(u"licenceRow"_s)->click();
        settle(400);
        shot.save(host.get(), u"licence-qt"_s + suffix);
    }
}

} // namespace tw::app
