/*
 * Drives the whole dashboard as a user would: the tests fill the fixture's state, show the screen,
 * click named widgets and read the visible texts. Clicks are followed through to their effects,
 * such as a booked activity, changed plan overrides, a logged event or exported files. Changes
 * after show() are meant to reach the cards of the same screen, which the later tests check down
 * to widget identity and running animations. Exports finish after the click, so those tests wait
 * for the snack bar, and a temporary home keeps their files out of the real one.
 */
#include "dashboard_fixture.h"
#include "support/temp_env.h"
#include "ui/dialogs/skip_dialog.h"
#include "ui/screens/dashboard/week_card.h"
#include "ui/screens/settings/settings_screen.h"
#include "ui/widgets/tile_row.h"
#include "ui/widgets/card_group.h"
#include "ui/widgets/import_progress.h"
#include "ui/widgets/ring_gauge.h"
#include "ui/widgets/tinted_icon.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>

using namespace Qt::StringLiterals;

namespace tw::ui {
namespace {

using test::DashboardFixture;
using test::rest;

// The detail names no duration, unlike the 40 and 90 minutes of the next two. The 55 minutes
// expected for it below are therefore not read from this text.
const PlannedDay intervals{2, u"Intervalle"_s, u"6 × 800 m · Zone 4 · inkl. Ein-/Auslaufen"_s, WorkoutType::quality};
const PlannedDay tempo{4, u"Tempodauerlauf"_s, u"40 min Schwelle"_s, WorkoutType::quality};
const PlannedDay longRun{7, u"Langer Lauf"_s, u"90 min locker"_s, WorkoutType::long_};

// Tuesday intervals, Thursday tempo, Sunday long; the rest free.
QList<PlannedDay> runnersWeek() {
    return {rest(1), intervals, rest(3), tempo, rest(5), rest(6), longRun};
}

TEST(DashboardScreen, HeaderInDemoModeAndWithARealProfile) {
    DashboardFixture f;
    // Without setToday and setRealProfile the fixture gives Wednesday 16 December 2026 and the
    // persona Ilvana, which the next lines rely on.
    f.show();
    EXPECT_EQ(f.text(u"screenTitle"_s), u"Hallo Ilvana"_s);
    EXPECT_EQ(f.text(u"dashboardSubtitle"_s),
              u"Mittwoch, 16. Dezember · "_s + DemoData::of(DemoProfile::ilvana).weekLabel + u" · Beispielprofil"_s);
    EXPECT_EQ(f.text(u"syncLine"_s), u"Uhr verbinden: Einstellungen → Verbindungen"_s);

    // The count follows the catalogue without a rebuild.
    f.state.scannedActivities.set(makeShared<QList<ImportedActivity>>(
        QList<ImportedActivity>{{u"lauf.fit"_s, u"laufen"_s, f.clock.now(), 30, 0, 0, 5.0, {}}}));
    publishActivities(f.state);
    EXPECT_EQ(f.text(u"syncLine"_s), u"Synchronisiert · 1 Aktivität"_s);

    f.setRealProfile();
    f.state.userGoal.set(u"10 km"_s);
    f.show();
    EXPECT_EQ(f.text(u"screenTitle"_s), u"Hallo Sportler"_s);
    EXPECT_EQ(f.text(u"dashboardSubtitle"_s), u"Mittwoch, 16. Dezember · Ziel: 10 km"_s);
    f.state.userName.set(u"Mara"_s);
    f.show();
    EXPECT_EQ(f.text(u"screenTitle"_s), u"Hallo Mara"_s);
}

// Whether the widget lies whole inside the screen's visible width.
bool withinWidth(const QWidget *widget, const DashboardScreen &screen) {
    // mapTo needs the widget to be a descendant of the viewport. QRect::right() is left + width -
    // 1, so a 420 wide widget at x = 0 ends at 419 and passes the strict comparison with a 420
    // wide viewport.
    const QRect rect(widget->mapTo(screen.viewport(), QPoint(0, 0)), widget->size());
    return rect.left() >= 0 && rect.right() < screen.viewport()->width();
}

// A long name wraps the greeting in its own width; the sync line stays on screen, whole.
TEST(DashboardScreen, ALongNameKeepsTheGreetingAndTheSyncLineWhole) {
    // The two names strain the layout in different ways: one long hyphenated name, and several
    // words that have to wrap. The widths cover a wide and a narrow window.
    for (const int width : {1280, 420}) {
        for (const QString &name : {u"Maximiliane-Charlotte"_s, u"Anna-Lena Sophie Marie"_s}) {
            SCOPED_TRACE(name.toStdString() + " at " + std::to_string(width));
            DashboardFixture f;
            f.setRealProfile();
            f.state.userName.set(name);
            f.show(width);
            // Sizes are final once the window is exposed and the pending layout events have run;
            // measured earlier, the geometry would say nothing.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(f.screen.get()));
            QCoreApplication::processEvents();
            const QLabel *greeting = test::visibleNamed(*f.screen, u"screenTitle"_s).value(0);
            ASSERT_NE(greeting, nullptr);
            EXPECT_EQ(greeting->text(), u"Hallo "_s + name);
            EXPECT_TRUE(withinWidth(greeting, *f.screen));
            EXPECT_GE(greeting->width(), greeting->minimumSizeHint().width()) << "no word is cut";
            const QLabel *sync = test::visibleNamed(*f.screen, u"syncLine"_s).value(0);
            ASSERT_NE(sync, nullptr);
            EXPECT_TRUE(withinWidth(sync, *f.screen));
            // The text's full advance must fit, which a label inside the screen does not
            // guarantee: it could still clip its text.
            EXPECT_LE(sync->fontMetrics().horizontalAdvance(sync->text()), sync->width());
        }
    }
}

// In a narrow window the week caption and each tile's title are shown whole.
TEST(DashboardScreen, NarrowWeekKeepsItsLabelsWhole) {
    DashboardFixture f;
    // The planner's longest words: "Grundlagenfahrt", "Schwellenlauf".
    f.setWeek({{1, u"Schwimmen · Intervalle"_s, u"10 × 100 m"_s, WorkoutType::quality}, intervals, rest(3),
               {4, u"Kraft & Stabi"_s, u"35 min"_s, WorkoutType::strength},
               {5, u"Schwellenlauf"_s, u"3 × 10 min"_s, WorkoutType::quality},
               {6, u"Grundlagenfahrt"_s, u"2 h"_s, WorkoutType::base}, longRun});
    f.show(420);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.screen.get()));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.caption(u"weekCaption"_s), u"DEINE WOCHE"_s);
    for (WeekTile *tile : f.screen->findChildren<WeekTile *>()) {
        SCOPED_TRACE(tile->day().title.toStdString());
        ASSERT_TRUE(tile->isVisibleTo(f.screen.get()));
        EXPECT_TRUE(withinWidth(tile, *f.screen));
        // titleLines() holds the wrapped lines. Joined with spaces they give back the title only
        // if nothing was elided and lines break at spaces; a split inside "Grundlagenfahrt" would
        // add a space and fail.
        EXPECT_EQ(tile->titleLines().join(u' '), tile->day().title);
    }
}

TEST(DashboardScreen, ThreeCardsSideBySideFrom860Wide) {
    // A bare group comes first, since its width can be set to the pixel. The dashboard windows
    // further down, 1280 and 600 wide, stay well clear of the limit.
    CardGroup group;
    for (int stretch : {1, 1, 2}) {
        // Not deleted here: the cards become children of the group, as the lookup of direct
        // children below shows, and Qt destroys them with it.
        auto *card = new QWidget;
        // Minimum heights are 40, 40 and 80, so equal heights later must come from the row and not
        // from the cards themselves.
        card->setMinimumHeight(40 * stretch);
        group.addCard(card, stretch);
    }
    group.resize(859, 300);
    group.show();
    EXPECT_FALSE(group.isRow());
    group.resize(860, 300);
    QApplication::processEvents();
    ASSERT_TRUE(group.isRow());
    const auto cards = group.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(cards.size(), 3);
    // 1 : 1 : 2 and the same height.
    EXPECT_NEAR(cards[2]->width(), 2 * cards[0]->width(), 2);
    EXPECT_EQ(cards[0]->height(), cards[2]->height());

    DashboardFixture f;
    f.show(1280);
    EXPECT_TRUE(f.screen->cardGroup()->isRow());
    f.show(600);
    EXPECT_FALSE(f.screen->cardGroup()->isRow());
}

TEST(DashboardScreen, ScoreCardTrendAndBand) {
    DashboardFixture f;
    f.state.demoProfile.set(DemoProfile::joris);
    f.show();
    EXPECT_EQ(f.text(u"scoreTrend"_s), u"-2 · ambitioniert"_s);
    auto *icon = f.screen->findChild<TintedIcon *>(u"scoreTrendIcon"_s);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->name(), u"trending-down"_s);
    EXPECT_EQ(icon->colour(), fixed::warn);
    EXPECT_EQ(f.caption(u"scoreCaption"_s), u"ZIEL · DUATHLON 10/40/5 · SUB 2:45"_s);

    f.state.demoProfile.set(DemoProfile::ilvana);
    f.show();
    EXPECT_EQ(f.text(u"scoreTrend"_s), u"+4 · realistisch"_s);
    EXPECT_EQ(f.screen->findChild<TintedIcon *>(u"scoreTrendIcon"_s)->name(), u"trending-up"_s);

    // A real profile without a score yet starts from the persona's.
    f.setRealProfile();
    f.show();
    EXPECT_EQ(f.text(u"scoreTrend"_s), u"Startwert · realistisch"_s);
    // No userScore is set, so the gauge shows the starting value 75 and the trend line says
    // "Startwert" in place of a signed change.
    EXPECT_EQ(f.screen->findChild<RingGauge *>(u"scoreGauge"_s)->value(), 75);
    EXPECT_EQ(f.text(u"scoreNote"_s), u"Verfeinert sich mit jedem Training und deiner Historie."_s);
    // A stored score alone brings no trend: 46 still reads "Startwert", but its band is now "sehr
    // ambitioniert".
    f.state.userScore.set(46);
    f.state.userGoal.set(u"Marathon (42,195 km)"_s);
    f.show();
    EXPECT_EQ(f.text(u"scoreTrend"_s), u"Startwert · sehr ambitioniert"_s);
    EXPECT_EQ(f.caption(u"scoreCaption"_s), u"ZIEL · MARATHON (42,195 KM)"_s);
}

TEST(DashboardScreen, RecoveryFollowsTheSleepRecord) {
    DashboardFixture f;
    f.setRealProfile();
    f.show(800); // the cards one below the other, so the long caption is not cut
    ASSERT_FALSE(f.screen->cardGroup()->isRow());
    EXPECT_EQ(f.caption(u"recoveryCaption"_s), u"ERHOLUNG"_s);
    EXPECT_TRUE(f.text(u"recoveryText"_s).startsWith(u"Noch keine Daten. Sobald deine Uhr Schlaf liefert"_s));
    // Without a sleep record there is no gauge at all, not one at 0.
    EXPECT_FALSE(f.screen->findChild<RingGauge *>(u"recoveryGauge"_s));

    // A score, where there is one, gives both the gauge value and the verdict: 8 h with 69 asks
    // for an easy day, 5 h with 70 counts as recovered. Without a score the length decides, and
    // the gauge takes one of two fixed values: 55 at 419 minutes, 75 at 420.
    struct Case {
        SleepInfo sleep;
        int gauge;
        const char *text;
    } cases[] = {
        {{419, {}}, 55, "Nur 6 h 59 min Schlaf — heute lieber locker."},
        {{420, {}}, 75, "Gut erholt (7 h 0 min Schlaf) — bereit für Qualität."},
        {{480, 69}, 69, "Nur 8 h 0 min Schlaf — heute lieber locker."},
        {{300, 70}, 70, "Gut erholt (5 h 0 min Schlaf) — bereit für Qualität."},
    };
    for (const Case &c : cases) {
        f.state.sleepInfo.set(makeShared<SleepInfo>(c.sleep));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the card's old content
        EXPECT_EQ(f.caption(u"recoveryCaption"_s), u"ERHOLUNG · AUS DEINEM SCHLAF"_s);
        EXPECT_EQ(f.text(u"recoveryText"_s), QString::fromUtf8(c.text));
        auto *gauge = f.screen->findChild<RingGauge *>(u"recoveryGauge"_s);
        ASSERT_TRUE(gauge);
        EXPECT_EQ(gauge->value(), c.gauge);
    }
}

// Follows one click through the whole chain: the activity is booked and published, today's plan
// entry is replaced, the snack bar confirms, and the card looks for the next workout.
TEST(DashboardScreen, MarkingTodayDoneBooksItAndMovesOn) {
    DashboardFixture f;
    f.setToday(test::tuesday);
    f.setRealProfile();
    f.setWeek(runnersWeek());
    f.show();
    EXPECT_EQ(f.caption(u"workoutCaption"_s), u"NÄCHSTES TRAINING · HEUTE"_s);
    ASSERT_TRUE(f.button(u"markDone"_s));
    f.button(u"markDone"_s)->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const auto &manual = *f.state.manualActivities.get();
    ASSERT_EQ(manual.size(), 1);
    EXPECT_EQ(manual[0].minutes, 55);
    EXPECT_EQ(manual[0].sport, u"laufen"_s);
    EXPECT_EQ(manual[0].source, u"Manuell erfasst"_s);
    // Filled through the publishActivities hook that the fixture installs in its constructor.
    EXPECT_EQ(f.state.importedActivities.get()->size(), 1); // published
    // The finished day keeps its old detail but is stored under a new title and as type rest. It
    // no longer counts as a workout, which is why the card can move on to day 4.
    EXPECT_EQ(f.state.planOverrides.get()->value(2),
              (PlannedDay{2, u"Erledigt: Intervalle"_s, u"Stark. 6 × 800 m · Zone 4 · inkl. Ein-/Auslaufen"_s,
                          WorkoutType::rest}));
    EXPECT_EQ(f.snack(), u"Gebucht — Intervalle ist im Feed. Stark gemacht."_s);

    // The card moves on to Thursday, where there is nothing to mark done yet.
    EXPECT_EQ(f.caption(u"workoutCaption"_s), u"NÄCHSTES TRAINING · DONNERSTAG"_s);
    EXPECT_EQ(f.text(u"workoutTitle"_s), u"Tempodauerlauf"_s);
    // Marking done belongs to today's workout; skipping is offered for a coming one too.
    EXPECT_FALSE(f.button(u"markDone"_s));
    EXPECT_TRUE(f.button(u"skipDay"_s));
    // A workout booked by hand syncs nothing from a watch.
    EXPECT_EQ(f.text(u"syncLine"_s), u"Uhr verbinden: Einstellungen → Verbindungen"_s);
}

// The header, the report and the settings agree on whether a watch is connected: something typed
// in does not connect one, a recorded file or a connected account does. The Garmin row says where
// its activities came from, as nothing connects to Garmin itself.
TEST(DashboardScreen, HeaderReportAndSettingsAgreeOnTheConnection) {
    DashboardFixture f;
    f.setToday(test::tuesday);
    f.setRealProfile();
    f.setWeek(runnersWeek());
    f.show();
    // Built on the same context as the dashboard, so both screens watch one state.
    SettingsScreen settings(f.context);
    // Looks the row up afresh at each call, so it does not hold a pointer that a rebuild of the
    // settings could invalidate.
    const auto garminSubtitle = [&settings] {
        return test::visibleText(*settings.findChild<TileRow *>(u"garminRow"_s), u"rowSubtitle"_s);
    };
    const QString connectHint = u"Verbinde deine Uhr (Einstellungen → Verbindungen), dann starten Schlaf und "
                                u"Erholung mit echten Werten."_s;
    const QString sleepHint = u"Schlaf und Erholung kommen dazu, sobald deine Uhr Schlaf liefert (Garmin über "
                              u"GarminDB, Polar über dein Konto)."_s;
    // The source is what sets the two apart: this one carries manualSource(), the next a file
    // name.
    const ImportedActivity entered{ImportedActivity::manualSource(), u"laufen"_s, f.clock.now(), 30, 0, 0, 5.0, {}};
    const ImportedActivity recorded{u"lauf.fit"_s, u"laufen"_s, f.clock.now().addDays(-1), 45, 150, 0, 9.0, {}};
    // The counts leave out the typed-in activity: the Polar step has one entered and shows 0, the
    // last step has one entered and one recorded and shows 1. A connected account is enough for
    // the sync line and the sleep hint, but not for the Garmin row, which needs a file.
    const struct {
        const char *step;
        QList<ImportedActivity> manual, scanned;
        bool polar;
        QString syncLine, reportEnd;
        bool garminFiles;
    } cases[] = {
        {"nothing yet", {}, {}, false, u"Uhr verbinden: Einstellungen → Verbindungen"_s, connectHint, false},
        {"typed in only", {entered}, {}, false, u"Uhr verbinden: Einstellungen → Verbindungen"_s, connectHint, false},
        {"Polar account", {entered}, {}, true, u"Synchronisiert · 0 Aktivitäten"_s, sleepHint, false},
        {"a watch file", {entered}, {recorded}, false, u"Synchronisiert · 1 Aktivität"_s, sleepHint, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        f.state.manualActivities.set(makeShared<QList<ImportedActivity>>(c.manual));
        f.state.scannedActivities.set(makeShared<QList<ImportedActivity>>(c.scanned));
        publishActivities(f.state);
        f.state.polarConnected.set(c.polar);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(f.text(u"syncLine"_s), c.syncLine);
        EXPECT_TRUE(f.text(u"reportText"_s).endsWith(c.reportEnd)) << f.text(u"reportText"_s).toStdString();
        EXPECT_EQ(garminSubtitle().startsWith(u"Aus deinen Dateien"_s), c.garminFiles) << garminSubtitle().toStdString();
    }
    EXPECT_EQ(garminSubtitle(), u"Aus deinen Dateien — 1 Aktivität geladen. Tippen für die Upload-Anleitung."_s);
}

// Needs a visible skip button, since button() would otherwise return null. The dialog is searched
// from the window, where the test also checks that it has gone; null means it did not open.
SkipDialog *openSkipDialog(DashboardFixture &f) {
    f.button(u"skipDay"_s)->click();
    return f.screen->window()->findChild<SkipDialog *>();
}

// Clicks the first row whose text matches and leaves at once, as the click closes the dialog and
// the rows must not be touched after it. FAIL() ends this helper alone, so the calling test goes
// on.
void choose(SkipDialog *dialog, const QString &reason) {
    for (auto *row : dialog->findChildren<QAbstractButton *>(u"skipReason"_s))
        if (row->text() == reason)
            return row->click();
    FAIL() << "no row " << reason.toStdString();
}

TEST(DashboardScreen, SkipDialogAdaptsThePlanAndSaysHow) {
    DashboardFixture f;
    QStringList events;
    f.context.services.logEvent = [&](const QString &event, const Json &) { events << event; };
    // Sunday is day 7 and overrides are keyed by weekday, so tomorrow wraps round to day 1. The
    // shifted run has to land there and not on a day 8.
    f.setToday(test::sunday);
    f.setRealProfile();
    f.state.trainingDays.set(makeShared<QList<int>>(QList<int>{1, 2, 4, 7}));
    f.setWeek({rest(1), intervals, rest(3), tempo, rest(5), rest(6), longRun});
    f.show();

    SkipDialog *dialog = openSkipDialog(f);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChildren<QAbstractButton *>(u"skipReason"_s).size(), 6);
    choose(dialog, u"Gestern Alkohol"_s);
    // The closed dialog is removed by a deferred deletion; without this the lookup below could
    // still find it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(events, QStringList{u"plan_skip"_s});
    EXPECT_FALSE(f.screen->window()->findChild<SkipDialog *>());
    const auto &overrides = *f.state.planOverrides.get();
    EXPECT_EQ(overrides.value(7).title, u"Recovery"_s);
    // The note "von gestern verschoben" is written from Monday's point of view, the day on which
    // it will be read. The type stays long_.
    EXPECT_EQ(overrides.value(1), (PlannedDay{1, u"Langer Lauf"_s, u"90 min locker — von gestern verschoben"_s,
                                              WorkoutType::long_}));
    EXPECT_EQ(f.snack(), u"Plan angepasst: Recovery-Einheit heute, Intervalle wandern auf morgen."_s);
    // Recovery is today's workout now.
    EXPECT_EQ(f.text(u"workoutTitle"_s), u"Recovery"_s);
}

TEST(DashboardScreen, SendToDeviceWritesTheFilesAndSaysWhere) {
    // Declared before the fixture, so the temporary home is in place before a screen can write and
    // outlasts the fixture.
    test::TempHome home;
    DashboardFixture f;
    QStringList events;
    f.context.services.logEvent = [&](const QString &event, const Json &) { events << event; };
    f.setToday(test::tuesday);
    f.setRealProfile();
    f.setWeek(runnersWeek());
    f.show();
    f.button(u"sendToDevice"_s)->click();
    EXPECT_EQ(events, QStringList{u"workout_export"_s});
    // The event is logged within the click, but the result of the export comes later, so the snack
    // bar is polled for up to 5 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.snack().isEmpty(); }, 5000));

    const QString folder = QDir::toNativeSeparators(QDir(home.path()).filePath(u"Documents/TIDEWREN-Export"_s));
    // A run writes no ZWO file, and the note names none.
    EXPECT_EQ(f.snack(), u"Workout exportiert: TIDEWREN-Intervalle.fit → "_s + folder +
                             u". FIT auf die Uhr (GARMIN/Workouts)."_s);
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(u"TIDEWREN-Intervalle.fit"_s)));
    // The list must match exactly, so neither a ZWO file nor a leftover partial file may lie in
    // the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{u"TIDEWREN-Intervalle.fit"_s});
}

TEST(DashboardScreen, ABikeDaySendsBothFilesAndNamesBoth) {
    test::TempHome home;
    DashboardFixture f;
    f.setToday(test::tuesday);
    f.setRealProfile();
    f.setWeek({rest(1), {2, u"Rad Intervalle"_s, u"4 × 8 min Schwelle"_s, WorkoutType::quality}, rest(3), rest(4),
               rest(5), rest(6), rest(7)});
    f.show();
    f.button(u"sendToDevice"_s)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.snack().isEmpty(); }, 5000));
    const QString folder = QDir::toNativeSeparators(QDir(home.path()).filePath(u"Documents/TIDEWREN-Export"_s));
    EXPECT_EQ(f.snack(), u"Workout exportiert: TIDEWREN-Rad-Intervalle.fit + TIDEWREN-Rad-Intervalle.zwo → "_s +
                             folder + u". FIT auf die Uhr (GARMIN/Workouts), ZWO in Zwift importieren."_s)
        << f.snack().toStdString();
}

TEST(DashboardScreen, AWeekWithoutTrainingOffersNothingToSendOrBook) {
    test::TempHome home;
    DashboardFixture f;
    f.setToday(test::tuesday);
    f.setRealProfile();
    f.setWeek({rest(1), rest(2), rest(3), rest(4), rest(5), rest(6), rest(7)});
    f.show();
    EXPECT_EQ(f.text(u"workoutTitle"_s), u"Ruhe"_s);
    EXPECT_FALSE(f.button(u"sendToDevice"_s));
    EXPECT_FALSE(f.button(u"markDone"_s));
    EXPECT_FALSE(f.button(u"skipDay"_s)) << "a rest day has no workout to shorten or to move";
    EXPECT_FALSE(QDir(QDir(home.path()).filePath(u"Documents/TIDEWREN-Export"_s)).exists());
}

TEST(DashboardScreen, ExportIntoABlockedFolderFails) {
    test::TempHome home;
    QDir(home.path()).mkpath(u"Documents"_s);
    // A plain file occupies the folder's path, so the folder cannot be created. This does not
    // depend on the user's rights, whereas denied permissions would not stop an administrator.
    test::writeAll(QDir(home.path()).filePath(u"Documents/TIDEWREN-Export"_s), "not a folder");
    DashboardFixture f;
    f.setToday(test::tuesday);
    f.setRealProfile();
    f.setWeek(runnersWeek());
    f.show();
    f.button(u"sendToDevice"_s)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.snack().isEmpty(); }, 5000));
    EXPECT_EQ(f.snack(), u"Export fehlgeschlagen — Ordner prüfen."_s);
}

TEST(DashboardScreen, TappingADayShowsItsDetailUntilClosed) {
    test::TempHome home;
    DashboardFixture f;
    f.setToday(test::tuesday);
    f.setRealProfile();
    f.setWeek({rest(1), intervals, rest(3), tempo, rest(5), {6, u"Lange Ausfahrt"_s, u"3 h"_s, WorkoutType::long_},
               longRun});
    f.show();

    // Tiles are named by weekday number, so weekTile_3 is Wednesday, a rest day in this week.
    f.screen->findChild<WeekTile *>(u"weekTile_3"_s)->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.caption(u"dayDetailCaption"_s), u"AUSGEWÄHLT · MITTWOCH"_s);
    EXPECT_EQ(f.text(u"dayDetailText"_s),
              u"Kein Training geplant. Erholung ist Teil des Plans — hier passiert die Anpassung."_s);
    EXPECT_FALSE(f.screen->findChild<QWidget *>(u"workoutCard"_s));
    EXPECT_FALSE(f.button(u"sendToDevice"_s));

    f.screen->findChild<WeekTile *>(u"weekTile_2"_s)->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.caption(u"dayDetailCaption"_s), u"AUSGEWÄHLT · DIENSTAG · HEUTE"_s);
    const auto rows = f.screen->findChild<QWidget *>(u"dayDetailCard"_s)->findChildren<InfoRow *>();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0]->label(), u"Umfang"_s);
    EXPECT_EQ(rows[0]->value(), u"~55 min"_s);
    EXPECT_TRUE(rows[0]->isFirst());
    EXPECT_FALSE(rows[1]->isFirst());
    EXPECT_EQ(f.button(u"skipDay"_s)->text(), u"Kann ich nicht"_s);
    // Today's workout can be exported or skipped from the detail, but marking it done is left to
    // the workout card.
    EXPECT_FALSE(f.button(u"markDone"_s));

    // The short form of the export note.
    f.button(u"sendToDevice"_s)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.snack().isEmpty(); }, 5000));
    EXPECT_TRUE(f.snack().endsWith(u"TIDEWREN-Export"_s)) << f.snack().toStdString();

    f.screen->findChild<QAbstractButton *>(u"closeDayDetail"_s)->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.screen->findChild<QWidget *>(u"workoutCard"_s));
    EXPECT_FALSE(f.screen->findChild<QWidget *>(u"dayDetailCard"_s));
}

// "Umfang" says the minutes the day's plan states, a short version its own, not the kind's.
TEST(DashboardScreen, TheDayDetailShowsThePlannedMinutes) {
    test::TempHome home;
    DashboardFixture f;
    f.setToday(test::tuesday);
    f.setRealProfile();
    // The detail now names two durations, 20 min in front and 40 min from the original text. The
    // row must show 20, so the number in front wins.
    const PlannedDay shortTempo{4, tempo.title, u"Kurzversion 20 min: "_s + tempo.detail + u" — Umfang halbiert, Reiz bleibt"_s,
                                WorkoutType::quality};
    f.setWeek({rest(1), intervals, rest(3), shortTempo, rest(5), rest(6), longRun});
    f.show();
    // Tile 7 reads its 90 from "90 min locker"; tile 4 is then tapped while that detail is still
    // open.
    for (const auto &[tile, minutes] : {std::pair{u"weekTile_7"_s, u"~90 min"_s}, {u"weekTile_4"_s, u"~20 min"_s}}) {
        SCOPED_TRACE(tile.toStdString());
        f.screen->findChild<WeekTile *>(tile)->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto rows = f.screen->findChild<QWidget *>(u"dayDetailCard"_s)->findChildren<InfoRow *>();
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows[0]->label(), u"Umfang"_s);
        EXPECT_EQ(rows[0]->value(), minutes);
    }
}

} // namespace
} // namespace tw::ui

namespace tw::ui {
namespace {

// Looks the gauge up anew at each use, because a card may have been rebuilt in between. Null if no
// visible gauge has the name.
RingGauge *gauge(const DashboardFixture &f, const QString &name) {
    const auto gauges = test::visibleNamed<RingGauge>(*f.screen, name);
    return gauges.isEmpty() ? nullptr : gauges.first();
}

// processEvents() may itself queue deletions and does not carry out deferred ones at this level,
// so they are sent after it. In the reverse order old widgets could survive the call.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DashboardScreen, ChangesUpdateTheCardsInPlace) {
    DashboardFixture f;
    f.setToday(test::tuesday);
    f.setRealProfile();
    f.state.userScore.set(60);
    f.state.sleepInfo.set(makeShared<SleepInfo>(SleepInfo{450, 80}));
    f.setWeek(runnersWeek());
    f.show();
    f.screen->resize(1280, 500); // room to scroll
    // The gauges first run up to their values. That run must be over, or isAnimating() below would
    // report it instead of a restart.
    ASSERT_TRUE(test::waitForAnimations(*f.screen));
    ASSERT_NE(gauge(f, u"recoveryGauge"_s), nullptr);
    EXPECT_DOUBLE_EQ(gauge(f, u"recoveryGauge"_s)->shownFraction(), 0.8);
    EXPECT_DOUBLE_EQ(gauge(f, u"scoreGauge"_s)->shownFraction(), 0.6);
    // Kept for comparing addresses: the same pointer later means the card was not rebuilt.
    const QWidget *recoveryCard = f.screen->findChild<QWidget *>(u"recoveryCard"_s);
    QScrollBar *bar = f.screen->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum() / 2);
    const int scrolled = bar->value();

    // A tapped day and its closing swap the middle card only: the gauges stand, the page stays put.
    f.screen->findChild<WeekTile *>(u"weekTile_3"_s)->click();
    settle();
    EXPECT_EQ(f.caption(u"dayDetailCaption"_s), u"AUSGEWÄHLT · MITTWOCH"_s);
    f.screen->findChild<QAbstractButton *>(u"closeDayDetail"_s)->click();
    settle();
    EXPECT_EQ(f.caption(u"workoutCaption"_s), u"NÄCHSTES TRAINING · HEUTE"_s);
    EXPECT_EQ(f.screen->findChild<QWidget *>(u"recoveryCard"_s), recoveryCard);
    for (const QString &name : {u"recoveryGauge"_s, u"scoreGauge"_s}) {
        EXPECT_FALSE(gauge(f, name)->isAnimating()) << name.toStdString();
    }
    EXPECT_DOUBLE_EQ(gauge(f, u"recoveryGauge"_s)->shownFraction(), 0.8);
    EXPECT_EQ(bar->value(), scrolled);

    // "Erledigt" re-plans the week; the score shown does not start again from 0.
    f.button(u"markDone"_s)->click();
    settle();
    EXPECT_EQ(f.caption(u"workoutCaption"_s), u"NÄCHSTES TRAINING · DONNERSTAG"_s);
    EXPECT_DOUBLE_EQ(gauge(f, u"scoreGauge"_s)->shownFraction(), 0.6);
    EXPECT_FALSE(gauge(f, u"scoreGauge"_s)->isAnimating());

    // New values animate from what is shown: each gauge's run starts there, however
    // far a loaded machine has got through it by now.
    f.state.userScore.set(30);
    f.state.sleepInfo.set(makeShared<SleepInfo>(SleepInfo{300, 55}));
    settle();
    // Fetched after settle(), so these are the gauges that stand after the update; nothing below
    // rebuilds them.
    RingGauge *score = gauge(f, u"scoreGauge"_s);
    RingGauge *recovery = gauge(f, u"recoveryGauge"_s);
    for (const auto &[shown, from, to] : {std::tuple{score, 0.6, 0.3}, std::tuple{recovery, 0.8, 0.55}}) {
        // The animation is a child object of the gauge; its start and end values hold whether or
        // not it is still running.
        const auto *run = shown->findChild<QVariantAnimation *>();
        ASSERT_NE(run, nullptr);
        EXPECT_DOUBLE_EQ(run->startValue().toDouble(), from);
        EXPECT_DOUBLE_EQ(run->endValue().toDouble(), to);
    }
    ASSERT_TRUE(test::waitForAnimations(*f.screen));
    EXPECT_DOUBLE_EQ(score->shownFraction(), 0.3);
    EXPECT_DOUBLE_EQ(recovery->shownFraction(), 0.55);
}

TEST(DashboardScreen, SyncLineShowsALongImportWhileItRuns) {
    DashboardFixture f;
    f.setRealProfile();
    f.show();
    auto *bar = f.screen->findChild<ImportProgressBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisibleTo(f.screen.get()));

    // 20 of 80 files give 0.25. No events are processed before the checks: the line and the bar
    // follow the state within set().
    f.state.importProgress.set(makeShared<ImportProgress>(ImportProgress{20, 80}));
    EXPECT_EQ(f.text(u"syncLine"_s), u"Importiere … 20 von 80 Dateien"_s);
    EXPECT_TRUE(bar->isVisibleTo(f.screen.get()));
    EXPECT_DOUBLE_EQ(bar->fraction(), 0.25);

    f.state.importProgress.set(nullptr);
    EXPECT_EQ(f.text(u"syncLine"_s), u"Uhr verbinden: Einstellungen → Verbindungen"_s);
    EXPECT_FALSE(bar->isVisibleTo(f.screen.get()));
}

} // namespace
} // namespace tw::ui
