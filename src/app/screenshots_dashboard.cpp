/*
 * Saves pictures of the dashboard while one shared AppState is moved through a fixed chain of
 * situations. Each step writes the state, builds or reuses a screen on a host, lets the event loop
 * run through settle, and only then saves. The demo personas get a fresh screen each; the real
 * profile's screen stays alive for the tile, skip dialog and weather shots, so those steps depend
 * on what came before. At the end the profile is cleared for whatever uses the same context next.
 */
#include "app/screenshots_dashboard.h"

#include "app/screenshot_support.h"
#include "core/app_state.h"
#include "core/clock.h"
#include "ingest/catalogue.h"
#include "training/planner.h"
#include "ui/app_context.h"
#include "ui/dialogs/skip_dialog.h"
#include "ui/screens/dashboard/dashboard_screen.h"
#include "ui/screens/dashboard/week_card.h"

#include <QApplication>

#include <utility>

using namespace Qt::StringLiterals;

namespace tw::app {

namespace {

// The gauges fill over 900 ms.
constexpr int gaugeSettleMs = 700;

// Tall enough to show every card below the first screenful.
QSize fullPage(const QSize &size) { return {size.width(), size.width() < 640 ? 2700 : 1700}; }

// Eight rides lie 2 to 16 days back, two days apart, and a run lies one day back. The rides add up
// to 8 × 48.5 = 388, just above the 360 of the brake pads and just below the 400 of the chain in
// gearWithDuePoints, so a change to count or distance shifts the gear shown.
QList<ImportedActivity> recentRides(const QDateTime &now) {
    QList<ImportedActivity> rides;
    for (int i = 1; i <= 8; ++i)
        rides.append({u"ausfahrt-%1.fit"_s.arg(i), u"rad"_s, now.addDays(-2 * i), 95, 138, 205, 48.5, {}});
    rides.append({u"lauf.fit"_s, u"laufen"_s, now.addDays(-1), 52, 146, 0, 9.8, {}});
    return rides;
}

QList<GearItem> gearWithDuePoints(const QDateTime &now) {
    // Thirty days back is earlier than the oldest ride, at 16 days, so the whole of recentRides
    // falls after this time.
    const qint64 monthAgo = now.addDays(-30).toMSecsSinceEpoch();
    return {{u"g1"_s, u"Rennrad"_s, u"rad"_s,
             {{u"p1"_s, u"Kette ölen"_s, 400, monthAgo}, {u"p2"_s, u"Reifen prüfen"_s, 2000, monthAgo},
              {u"p3"_s, u"Bremsbeläge"_s, 360, 0}}},
            {u"g2"_s, u"Laufschuhe"_s, u"laufen"_s, {{u"p4"_s, u"Schuhwechsel"_s, 800, monthAgo}}}};
}

void setRealProfile(AppState &state, const QDateTime &now) {
    state.userSport.set(u"Laufen"_s);
    state.userName.set(u"Mara"_s);
    state.userGoal.set(u"10 km"_s);
    state.userScore.set(82);
    state.trainingDays.set(makeShared<QList<int>>(QList<int>{2, 3, 5, 7}));
    state.supplementStock.set(makeShared<QStringList>(QStringList{u"Gels"_s, u"Elektrolyte / Salztabletten"_s}));
    state.sleepInfo.set(makeShared<SleepInfo>(SleepInfo{402, 71}));
    state.weatherInfo.set(makeShared<WeatherInfo>(WeatherInfo{u"Wuppertal"_s, 6.4, 27.5, 1.2, 63}));
    state.userGear.set(makeShared<QList<GearItem>>(gearWithDuePoints(now)));
    state.scannedActivities.set(makeShared<QList<ImportedActivity>>(recentRides(now)));
    // Must follow the write to scannedActivities, as in resetProfile, so that it works from the
    // new list.
    publishActivities(state);
}

// Sleep and weather become null for "none", while gear and activities become empty lists, so code
// that dereferences those two still finds a list.
void resetProfile(AppState &state) {
    for (auto *item : {&state.userSport, &state.userName, &state.userGoal})
        item->set(std::nullopt);
    state.userScore.set(std::nullopt);
    state.sleepInfo.set(nullptr);
    state.weatherInfo.set(nullptr);
    state.userGear.set(makeShared<QList<GearItem>>());
    state.scannedActivities.set(makeShared<QList<ImportedActivity>>());
    publishActivities(state);
    switchProfile(state);
}

// The weather card without weather: loading, unavailable after a failed lookup, switched off.
void shootWeatherAbsences(Shot &shot, AppState &state, QWidget *dashboard, const QString &suffix) {
    const struct {
        QString name;
        bool enabled, unavailable;
    } states[] = {{u"loading"_s, true, false}, {u"unavailable"_s, true, true}, {u"off"_s, false, false}};
    state.weatherInfo.set(nullptr);
    for (const auto &s : states) {
        state.weatherEnabled.set(s.enabled);
        state.weatherUnavailable.set(s.unavailable);
        settle(100);
        // A missing card skips the shot without an error, so a renamed widget shows up only as a
        // missing picture.
        if (auto *card = dashboard->findChild<QWidget *>(u"weatherCard"_s))
            shot.save(card, u"dashboard-weather-"_s + s.name + suffix);
    }
    // Puts the switches back to enabled and available; weatherInfo stays null.
    state.weatherEnabled.set(true);
    state.weatherUnavailable.set(false);
}

} // namespace

void shootDashboards(Shot &shot, ui::AppContext &context, const QSize &size, const QString &suffix) {
    AppState &state = context.state;
    for (DemoProfile persona : {DemoProfile::ilvana, DemoProfile::joris}) {
        state.demoProfile.set(persona);
        const auto host = onPaper(new ui::DashboardScreen(context), fullPage(size));
        settle(gaugeSettleMs);
        shot.save(host.get(), u"dashboard-"_s + demoProfileName(persona) + suffix);
    }
    // The loop ends on the other persona, so the choice is set back before the real profile is
    // laid over it.
    state.demoProfile.set(DemoProfile::ilvana);

    setRealProfile(state, context.clock.now());
    // Kept as a plain pointer because later steps click its tiles and call its actions; it is
    // valid as long as host lives, to the end of the function.
    auto *dashboard = new ui::DashboardScreen(context);
    const auto host = onPaper(dashboard, fullPage(size));
    settle(gaugeSettleMs);
    shot.save(host.get(), u"dashboard-real"_s + suffix);

    // A tile opens its day's detail in place of the workout card: Saturday's rest, then Sunday's
    // long run with its planned minutes.
    for (const auto &[tileName, shotName] : {std::pair{u"weekTile_6"_s, u"dashboard-real-selected"_s},
                                             {u"weekTile_7"_s, u"dashboard-real-selected-long"_s}}) {
        if (auto *tile = dashboard->findChild<ui::WeekTile *>(tileName)) {
            tile->click();
            settle(gaugeSettleMs + 300);
            shot.save(host.get(), shotName + suffix);
        }
    }

    // A long name: the greeting wraps, the sync line and the week keep their words.
    state.userName.set(u"Maximiliane-Charlotte"_s);
    const auto longName = onPaper(new ui::DashboardScreen(context), fullPage(size));
    settle(gaugeSettleMs);
    shot.save(longName.get(), u"dashboard-real-long-name"_s + suffix);
    // The first dashboard is still alive and is used for the remaining shots, so the short name
    // has to return first.
    state.userName.set(u"Mara"_s);

    const QDateTime now = context.clock.now();
    // The dialog is opened directly through the screen's actions, so the workout it needs is
    // worked out here from the same state and clock.
    const PlannedDay next = nextWorkout(generateWeek(planInputsFrom(state, now)), now.date().dayOfWeek());
    dashboard->actions().showSkipDialog(next);
    settle(300);
    // Looked up under the host rather than the dashboard, so it is found wherever in the host's
    // tree it was placed.
    if (auto *dialog = host->findChild<ui::SkipDialog *>()) {
        shot.save(dialog, u"dashboard-skip-dialog"_s + suffix);
        dialog->close();
    }
    // Comes after all full-page shots because it clears the weather and does not restore it.
    shootWeatherAbsences(shot, state, dashboard, suffix);
    resetProfile(state);
}

} // namespace tw::app
