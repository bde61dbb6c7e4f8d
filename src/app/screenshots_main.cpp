// Renders the start screen and every destination of the main window to PNG,
// light and dark, wide and narrow, with the demo persona; the activity feed and the
// dashboard also with a real profile. No display needed.
#include "app/screenshot_support.h"
#include "app/screenshots_account.h"
#include "app/screenshots_dashboard.h"
#include "app/screenshots_gear.h"
#include "app/screenshots_help.h"
#include "app/screenshots_onboarding.h"
#include "app/screenshots_progress.h"
#include "app/screenshots_routes.h"
#include "app/screenshots_settings.h"
#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "ingest/catalogue.h"
#include "platform/paths.h"
#include "ui/app_context.h"
#include "ui/screens/activities/activities_screen.h"
#include "ui/screens/activities/activity_detail_screen.h"
#include "ui/screens/activities/activity_feed_rows.h"
#include "ui/screens/activities/compare_screen.h"
#include "ui/screens/help/licence_page.h"
#include "ui/screens/rewind/rewind_pager.h"
#include "ui/screens/rewind/rewind_screen.h"
#include "ui/screens/plan/plan_screen.h"
#include "ui/screens/plan/racepacing_screen.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/destinations.h"
#include "ui/shell/more_screen.h"
#include "ui/shell/splash_gate.h"
#include "ui/theme/fonts.h"
#include "ui/theme/theme.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/hr_chart.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

using namespace tw;
using app::onPaper;
using app::settle;
using app::Shot;

// A real profile's few imported activities: a run with heart rate, a ride with power, a swim.
QList<ImportedActivity> fewImported(const QDateTime &now) {
    // The times go with the fixed clock in main: 14 hours before 07:30 on 16 December is 17:30 on
    // the 15th, near the time in the file name, and three days back is the 13th. If the clock
    // moves, the names have to move too. The swim has 0 for heart rate and power, and an empty
    // series.
    return {{QStringLiteral("2026-12-15-17-42-08.fit"), QStringLiteral("laufen"), now.addSecs(-14 * 3600), 52, 146, 0, 9.8,
             QList<int>{118, 131, 140, 146, 149, 152, 150, 147}},
            {QStringLiteral("2026-12-13-09-05-31.fit"), QStringLiteral("rad"), now.addDays(-3), 128, 139, 212, 61.4,
             QList<int>{112, 128, 137, 141, 144, 139, 135}},
            {QStringLiteral("Polar-Konto"), QStringLiteral("schwimmen"), now.addDays(-5), 40, 0, 0, 2.0, {}}};
}

// The feed on its own: demo persona, a real profile with a few activities, and a real profile with none.
void shootFeeds(Shot &shot, ui::AppContext &context, const QSize &size, const QString &suffix) {
    AppState &state = context.state;
    struct Variant {
        QString name;
        OptString sport;
        QList<ImportedActivity> activities;
    };
    // The demo and the empty feed both have no activities; only the sport tells them apart.
    // Without a sport the demo persona shows, with one the profile counts as real.
    const QList<Variant> variants{{QStringLiteral("demo"), std::nullopt, {}},
                                  {QStringLiteral("real"), QStringLiteral("Laufen"), fewImported(context.clock.now())},
                                  {QStringLiteral("empty"), QStringLiteral("Laufen"), {}}};
    for (const Variant &variant : variants) {
        // Sport and activities are set and published before the screen is built, and the host of
        // the last variant is already gone by then.
        state.userSport.set(variant.sport);
        state.scannedActivities.set(makeShared<QList<ImportedActivity>>(variant.activities));
        publishActivities(state);
        const auto host = onPaper(new ui::ActivitiesScreen(context), size);
        shot.save(host.get(), QStringLiteral("feed-") + variant.name + suffix);
    }
    // Back to the demo without imports, which the activity pages and other groups start from.
    state.userSport.set(std::nullopt);
    state.scannedActivities.set(makeShared<QList<ImportedActivity>>());
    publishActivities(state);
}

// The detail page (a real series, the synthetic interval curve of an example, a manual entry), the
// comparison for both personas and every slide of the year review.
void shootActivityPages(Shot &shot, ui::AppContext &context, const QSize &size, const QString &suffix) {
    AppState &state = context.state;
    // A named copy, because the interval iterator below points into this list and is still used
    // when the details are put together.
    const QList<DemoActivity> examples = DemoData::of(DemoProfile::ilvana).activities();
    QList<int> series; // a steady run with a surge in the last third
    // Whole-number division throughout: i = 0 gives 132 - 3 = 129, i = 80 gives 132 + 10 + 3 - 3 =
    // 142, and i = 119 gives 132 + 14 + 19 + 0 - 3 = 162. The remainder term makes a ripple from
    // -3 to +3 that repeats every seven points.
    for (int i = 0; i < 120; ++i)
        series.append(132 + i / 8 + (i > 80 ? (i - 80) / 2 : 0) + (i % 7) - 3);
    const DemoActivity imported{2, QStringLiteral("laufen"), QStringLiteral("Lauf (Import)"), 12.4, 62, 146, 71,
                                QStringLiteral("Echte Daten aus lauf.fit — Herzfrequenz original.")};
    // This persona's examples must include a title that isIntervalTitle accepts, as the entry
    // found is dereferenced below.
    const auto interval = std::find_if(examples.begin(), examples.end(),
                                       [](const DemoActivity &a) { return ui::isIntervalTitle(a.title); });
    // A ride typed in by hand: no heart rate was recorded, so none is drawn.
    const ImportedActivity entered{ImportedActivity::manualSource(), QStringLiteral("rad"),
                                   context.clock.now().addDays(-1), 75, 0, 0, 32.0, {}};
    // The rows come about in three ways: with a given series, with an empty one so that the page
    // draws its synthetic curve, and through importedRow for the manual entry.
    const QList<std::pair<QString, ui::ActivityRow>> details{
        {QStringLiteral("detail-series"), {imported, series}},
        {QStringLiteral("detail-interval"), {*interval, {}}},
        {QStringLiteral("detail-entered"), ui::importedRow(entered, context.clock.now(), std::nullopt)}};
    for (const auto &[name, row] : details) {
        const auto page = onPaper(new ui::ActivityDetailScreen(context, row), size);
        shot.save(page.get(), name + suffix);
    }

    // Remembered because the loop changes the persona for both the comparison and the year review.
    const DemoProfile persona = state.demoProfile.get();
    for (DemoProfile profile : {DemoProfile::ilvana, DemoProfile::joris}) {
        state.demoProfile.set(profile);
        const auto compare = onPaper(new ui::CompareScreen(context), size);
        shot.save(compare.get(), QStringLiteral("compare-%1").arg(demoProfileName(profile)) + suffix);

        ui::RewindScreen rewind(context);
        rewind.resize(size);
        rewind.show();
        for (int i = 0; i < rewind.pager()->count(); ++i) {
            rewind.pager()->goTo(i);
            // The rewind screen is shown without onPaper, so no wait has taken place yet and even
            // the first slide needs this one.
            settle(400);
            // Slides are numbered from 1 in the file names, though the pager counts from 0.
            shot.save(&rewind, QStringLiteral("rewind-%1-%2").arg(demoProfileName(profile)).arg(i + 1) + suffix);
        }
    }
    state.demoProfile.set(persona);
}

// The name ends up in every file name. The width decides in main between the wide and the narrow
// shell, so each size must stay on its side of wideLayoutMinWidth.
const QList<QPair<QString, QSize>> sizes{{QStringLiteral("wide"), QSize(1280, 800)},
                                         {QStringLiteral("narrow"), QSize(420, 860)}};

} // namespace

// The plan in demo mode and for a real profile of each sport, once more on a Thursday (the longest
// day name, "Donnerstag · heute"), race pacing for both personas.
void shootTrainingPages(Shot &shot, ui::AppContext &context, FixedClock &clock, const QSize &size,
                        const QString &suffix) {
    AppState &state = context.state;
    const QList<std::pair<QString, OptString>> profiles{{QStringLiteral("demo"), std::nullopt},
                                                        {QStringLiteral("laufen"), QStringLiteral("Laufen")},
                                                        {QStringLiteral("rennrad"), QStringLiteral("Rennrad")},
                                                        {QStringLiteral("triathlon"), QStringLiteral("Triathlon")},
                                                        {QStringLiteral("duathlon"), QStringLiteral("Duathlon")}};
    // The entry without a sport gives the demo plan; the others make the profile a real one.
    for (const auto &[name, sport] : profiles) {
        state.userSport.set(sport);
        const auto host = onPaper(new ui::PlanScreen(context), size);
        shot.save(host.get(), QStringLiteral("plan-") + name + suffix);
    }
    const QDateTime wednesday = clock.now();
    // The same clock serves the context and the state, so moving it one day changes what a newly
    // built screen takes as today. The sport is still the last one of the loop, so the Thursday
    // plan is the duathlon plan.
    clock.set(wednesday.addDays(1));
    const auto thursday = onPaper(new ui::PlanScreen(context), size);
    shot.save(thursday.get(), QStringLiteral("plan-thursday") + suffix);
    // Put back at once, since the later groups and passes read this clock as well.
    clock.set(wednesday);
    // Race pacing is meant for the demo personas, so the sport has to be cleared before they are
    // set.
    state.userSport.set(std::nullopt);
    for (DemoProfile persona : {DemoProfile::ilvana, DemoProfile::joris}) {
        state.demoProfile.set(persona);
        const auto host = onPaper(new ui::RacepacingScreen(context), size);
        shot.save(host.get(), QStringLiteral("racepacing-") + demoProfileName(persona) + suffix);
    }
    // The loop ends on the other persona, and the next group expects this one.
    state.demoProfile.set(DemoProfile::ilvana);
}

// Runs the selected groups once for each pair of theme and size, four passes in all, on one state
// and one clock. The exit code is 2 without an output directory, 1 if no picture was written and 0
// otherwise.
int main(int argc, char *argv[]) {
    // Has to come before QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: tidewren-screenshots OUTDIR [GROUP]\n";
        return 2;
    }
    Shot shot{args.at(1)};
    // One group only (shell, activities, progress, plan, dashboard, onboarding, routes, gear, account, help, settings),
    // or all.
    const QString group = args.value(2);
    // Without a group every name matches. An unknown group matches none, so nothing is written and
    // the exit code is 1.
    const auto wanted = [&group](QStringView name) { return group.isEmpty() || group == name; };
    QDir().mkpath(shot.dir);
    ui::installInterFonts();
    ui::installAppStyle();

    // A fixed Wednesday morning, so dates and weekdays come out the same in each run. The Thursday
    // plan counts one day on from it, so another weekday here would break that picture.
    FixedClock clock(QDateTime(QDate(2026, 12, 16), QTime(7, 30)));
    Store store(std::nullopt); // memory only: screenshots never touch the user's state
    AppState state(store, clock, {platform::defaultGarminDbPath(), QString()});
    state.restoreState();
    ui::AppContext context{state, clock};
    ui::registerStartupLicences(context);
    // Made before the loop and kept until the end: the loop only sets the mode on the notifier,
    // and this controller, which is given that notifier, turns it into the theme.
    ui::ThemeController theme(state.themeModeNotifier);

    for (auto mode : {ThemeModeSetting::light, ThemeModeSetting::dark}) {
        state.themeModeNotifier.set(mode);
        // Gives the change of theme time to finish before the first widgets of this pass are
        // built.
        settle(250);
        const QString themeName = themeModeName(mode);
        for (const auto &[sizeName, size] : sizes) {
            // Both values are filled in with a single arg() call. The size comes first and then
            // the theme, so the four passes never overwrite each other's files.
            const QString suffix = QStringLiteral("-%1-%2").arg(sizeName, themeName);
            if (wanted(u"shell")) {
                ui::SplashGate splash(context);
                splash.resize(size);
                splash.show();
                // The splash screen is animated and gets a much longer wait than the pages. Its
                // block ends before the first shell is built.
                settle(1700);
                shot.save(&splash, QStringLiteral("splash") + suffix);
            }
            const bool wide = size.width() >= ui::wideLayoutMinWidth;
            const auto &destinations = wide ? ui::wideDestinations() : ui::narrowDestinations();
            // The group is tested in the loop condition, so the loop makes no pass at all when the
            // shell isn't wanted.
            for (int i = 0; wanted(u"shell") && i < destinations.size(); ++i) {
                // A new shell for each destination. The wide one starts directly on i; the narrow
                // one starts on 0 and is switched by selectTab once it is shown.
                ui::AppShell shell(context, wide ? i : 0);
                shell.resize(size);
                shell.show();
                if (!wide)
                    shell.selectTab(i);
                settle(260);
                // The index keeps the files in the order of the navigation and keeps equal labels
                // apart.
                const QString name = QStringLiteral("shell-%1-%2").arg(i).arg(destinations[i].label.toLower());
                shot.save(&shell, name + suffix);
                // Only the narrow layout is walked through here. The picture of the list itself
                // has already been saved, so opening the rows can't spoil it.
                if (!wide && destinations[i].screen == ui::ScreenId::more) {
                    auto *more = qobject_cast<ui::MoreScreen *>(shell.currentScreen());
                    // If the current screen is not a MoreScreen, the cast gives null and the loop
                    // is skipped.
                    for (int row = 0; more && row < ui::moreRows().size(); ++row) {
                        more->open(row);
                        settle(260);
                        shot.save(&shell, QStringLiteral("more-%1-%2").arg(row).arg(ui::moreRows()[row].label.toLower()) + suffix);
                        // Returns to the list, so that the next row is opened from there and not
                        // from a page.
                        more->back();
                    }
                }
            }
            // From here on all groups share one state, so whatever a group sets must be put back
            // before it returns. Otherwise a run of all groups would give other pictures than a
            // run of one.
            if (wanted(u"activities")) {
                shootFeeds(shot, context, size, suffix);
                shootActivityPages(shot, context, size, suffix);
            }
            if (wanted(u"progress"))
                app::shootProgress(shot, context, size, suffix);
            if (wanted(u"plan"))
                shootTrainingPages(shot, context, clock, size, suffix);
            if (wanted(u"dashboard"))
                app::shootDashboards(shot, context, size, suffix);
            if (wanted(u"onboarding"))
                app::shootOnboarding(shot, context, size, suffix);
            if (wanted(u"routes"))
                app::shootRoutes(shot, context, size, suffix);
            if (wanted(u"gear"))
                app::shootGear(shot, context, size, suffix);
            if (wanted(u"account"))
                app::shootAccount(shot, context, size, suffix);
            if (wanted(u"help"))
                app::shootHelp(shot, context, size, suffix);
            if (wanted(u"settings"))
                app::shootSettings(shot, context, size, suffix);
        }
    }
    QTextStream(stdout) << shot.count << " screenshots in " << shot.dir << '\n';
    // One written file is enough for success. Failed ones appear on stderr and are missing from
    // the count.
    return shot.count > 0 ? 0 : 1;
}
