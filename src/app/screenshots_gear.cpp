/*
 * Grabs the gear screen first as a demo, then with sample gear and activities whose distances put
 * the service points at different stages of wear. The sport, gear and activities are set before
 * the second screen is built. shootDialogs then opens the menu and each dialog by clicking the
 * screen's own buttons, and the saddle calculator is driven through its text field. Each host owns
 * its screen and destroys it at the end of its block; the state is cleared afterwards.
 */
#include "app/screenshots_gear.h"

#include "app/screenshot_support.h"
#include "core/app_state.h"
#include "core/clock.h"
#include "ingest/catalogue.h"
#include "ui/app_context.h"
#include "ui/screens/gear/gear_dialogs.h"
#include "ui/screens/gear/gear_screen.h"
#include "ui/screens/gear/saddle_card.h"
#include "ui/widgets/action_menu.h"
#include "ui/widgets/segmented_toggle.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace tw::app {

namespace {

// Rides and runs of the last weeks, so the bars have something to count.
QList<ImportedActivity> wearingActivities(const QDateTime &now) {
    // Twelve rides of 55 lie 3 to 36 days back, three days apart; twenty runs of 11.2 lie 2 to 40
    // days back, two days apart. sampleGear is tuned to these numbers.
    QList<ImportedActivity> list;
    for (int i = 1; i <= 12; ++i)
        list.append({u"rad-%1.fit"_s.arg(i), u"rad"_s, now.addDays(-3 * i), 110, 136, 198, 55.0, {}});
    for (int i = 1; i <= 20; ++i)
        list.append({u"lauf-%1.fit"_s.arg(i), u"laufen"_s, now.addDays(-2 * i), 55, 148, 0, 11.2, {}});
    return list;
}

QList<GearItem> sampleGear(const QDateTime &now) {
    // The start dates decide the wear. After day 17 there are rides 3, 6, 9, 12 and 15 days back,
    // 5 x 55 = 275, which is over the 250 of p1. After day 4 there is one ride, 55 of the 400 of
    // p4. After day 31 there are 15 runs, 15 x 11.2 = 168 of the 700 of p5. Moving a date or an
    // activity can make another point overdue.
    const auto daysAgo = [&](int days) { return now.addDays(-days).toMSecsSinceEpoch(); };
    return {{u"g1"_s, u"Canyon Endurace"_s, u"rad"_s,
             {{u"p1"_s, u"Kette ölen"_s, 250, daysAgo(17)},
              {u"p2"_s, u"Kette tauschen"_s, 3000, 0},
              {u"p3"_s, u"Reifen hinten"_s, 4000, daysAgo(20)}}},
            {u"g2"_s, u"Cube Attain (Winter)"_s, u"rad"_s, {{u"p4"_s, u"Kette wachsen"_s, 400, daysAgo(4)}}},
            {u"g3"_s, u"Pegasus 41"_s, u"laufen"_s, {{u"p5"_s, u"Laufschuhe wechseln"_s, 700, daysAgo(31)}}},
            {u"g4"_s, u"Spikes"_s, u"laufen"_s, {}}};
}

void scrollToEnd(ui::GearScreen *screen) {
    settle(100); // the result's new height reaches the scroll range
    screen->verticalScrollBar()->setValue(screen->verticalScrollBar()->maximum());
    settle(50);
}

// Call it right after the click that opens the dialog: the wait comes first, then the search by
// type below host. The result is null if no such dialog is there, and the callers then leave out
// that picture.
template <typename Dialog> Dialog *openedDialog(QWidget *host) {
    settle(150);
    return host->findChild<Dialog *>();
}

void shootDialogs(Shot &shot, ui::GearScreen *screen, QWidget *host, const QString &suffix) {
    // If several points have a button of this name, findChild picks one of them.
    screen->findChild<QAbstractButton *>(u"pointActionsButton"_s)->click();
    settle(100);
    if (auto *menu = screen->findChild<ui::ActionMenu *>()) {
        shot.save(menu, u"gear-menu"_s + suffix);
        menu->close();
    }
    screen->findChild<QAbstractButton *>(u"addGearButton"_s)->click();
    if (auto *dialog = openedDialog<ui::AddGearDialog>(host)) {
        // Typed before the switch to shoes, so both pictures carry the same name.
        dialog->findChild<QLineEdit *>(u"gearNameField"_s)->setText(u"Cube Attain"_s);
        shot.save(dialog, u"gear-dialog-add-gear"_s + suffix);
        // Shoes: the fields stay where they were for the bike.
        dialog->findChild<ui::SegmentedToggle *>(u"gearSportToggle"_s)->choose(1);
        settle(50);
        shot.save(dialog, u"gear-dialog-add-gear-shoes"_s + suffix);
        dialog->close();
    }
    screen->findChild<QAbstractButton *>(u"addPointButton"_s)->click();
    if (auto *dialog = openedDialog<ui::AddPointDialog>(host)) {
        shot.save(dialog, u"gear-dialog-add-point"_s + suffix);
        dialog->close();
    }
    // The menu was closed after its picture, so it is opened again to reach the interval entry.
    screen->findChild<QAbstractButton *>(u"pointActionsButton"_s)->click();
    settle(100);
    if (auto *menu = screen->findChild<ui::ActionMenu *>())
        menu->findChild<QAbstractButton *>(u"pointInterval"_s)->click();
    if (auto *dialog = openedDialog<ui::IntervalDialog>(host)) {
        shot.save(dialog, u"gear-dialog-interval"_s + suffix);
        dialog->close();
    }
}

} // namespace

void shootGear(Shot &shot, ui::AppContext &context, const QSize &size, const QString &suffix) {
    AppState &state = context.state;
    const QDateTime now = context.clock.now();
    {
        // Built before a sport or gear is set here, so it shows the demo.
        auto *screen = new ui::GearScreen(context);
        const auto host = onPaper(screen, size);
        shot.save(host.get(), u"gear-demo"_s + suffix);
    }

    state.userSport.set(u"Rennrad"_s);
    state.userGear.set(makeShared<QList<GearItem>>(sampleGear(now)));
    state.scannedActivities.set(makeShared<QList<ImportedActivity>>(wearingActivities(now)));
    publishActivities(state);
    {
        auto *screen = new ui::GearScreen(context);
        const auto host = onPaper(screen, size);
        shot.save(host.get(), u"gear-real"_s + suffix);
        // The host goes along with the screen because the dialogs are searched for below the host,
        // the menu below the screen.
        shootDialogs(shot, screen, host.get(), suffix);
        auto *field = screen->findChild<ui::SaddleCard *>()->field();
        // 84,5 with a decimal comma brings a result, 130 the range message. The text is set before
        // scrolling because the answer changes the height of the page.
        for (const auto &[typed, name] : {std::pair{u"84,5"_s, u"result"_s}, std::pair{u"130"_s, u"range"_s}}) {
            field->setText(typed);
            scrollToEnd(screen);
            shot.save(host.get(), u"gear-saddle-"_s + name + suffix);
        }
        field->clear();
    }
    state.userSport.set(std::nullopt);
    state.userGear.set(makeShared<QList<GearItem>>());
    state.scannedActivities.set(makeShared<QList<ImportedActivity>>());
    publishActivities(state);
}

} // namespace tw::app
