/*
 * Checks the form and bests screens, and the way to them from the activities header, against small
 * catalogues whose figures can be worked out by hand. A fixture puts activities into the shared
 * state and a screen built on its context is then read through the text of its named widgets.
 * Setting a sport switches from the example data to the user's own, so a test that leaves it unset
 * sees the demo persona. Several tests change the state while the screen is open and expect it to
 * follow without being rebuilt.
 */
#include "ingest/catalogue.h"
#include "ui/screens/activities/activities_screen.h"
#include "ui/screens/activities/activity_detail_screen.h"
#include "ui/screens/progress/best_row.h"
#include "ui/screens/progress/bests_screen.h"
#include "ui/screens/progress/form_chart.h"
#include "ui/screens/progress/form_screen.h"
#include "ui/shell/page_route.h"
#include "ui/widgets/segmented_toggle.h"
#include "widget_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace tw::ui {
namespace {

using namespace Qt::StringLiterals;

// Declare it before any screen built from its context: locals go in reverse order, so the screen
// is then destroyed while state and clock still exist.
struct Progress : test::UiFixture {
    // An activity without heart rate: its load is 40 an hour.
    ImportedActivity activity(const QString &sport, int daysBefore, int minutes, const QString &source) {
        // Start times count back from the fixture's clock, not the system's, so the day counts in
        // the tests hold whenever they run. The distance is 10 km for any sport.
        ImportedActivity a;
        a.source = source;
        a.sport = sport;
        a.startedAt = clock.now().addDays(-daysBefore);
        a.minutes = minutes;
        a.km = 10;
        return a;
    }
    void publish(QList<ImportedActivity> activities) {
        // Replaces the whole scanned list, so a second call drops what the first one published.
        // The list alone is not enough: publishActivities carries it on to what the screens read.
        state.scannedActivities.set(makeShared<QList<ImportedActivity>>(std::move(activities)));
        publishActivities(state);
    }
    void beReal() { state.userSport.set(u"Laufen"_s); }

    template <typename Screen>
    std::unique_ptr<Screen> shown() {
        // Returns a value, so it can't use ASSERT_TRUE, which needs a void function. If the window
        // is not exposed in time the failure is recorded and the test goes on.
        auto screen = std::make_unique<Screen>(context);
        screen->resize(800, 1200);
        screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        return screen;
    }
};

QString text(const QWidget &root, const QString &name) { return test::visibleText(root, name); }

// Whole numbers as the page writes them, with a true minus sign.
QString whole(double value) {
    // The sign is taken after rounding, so −0.4 gives "0" and not "−0".
    const auto n = std::lround(value);
    return n < 0 ? u"−"_s + QString::number(-n) : QString::number(n);
}

TEST(FormScreen, TodaysFiguresAndBandFromTheCatalogue) {
    Progress f;
    f.beReal();
    f.publish({f.activity(u"laufen"_s, 3, 120, u"a.fit"_s)}); // load 80, three days ago
    const auto screen = f.shown<FormScreen>();
    // One load L three days back, nothing since: F = L·k·(1 − k)^3, and today's form is
    // yesterday's fitness less yesterday's fatigue.
    const double k42 = 1 - std::exp(-1.0 / 42);
    const double k7 = 1 - std::exp(-1.0 / 7);
    // Both figures come out of one formula with time constants of 42 and 7 days. With 80 for L the
    // page shows 2 and 7.
    EXPECT_EQ(text(*screen, u"fitnessValue"_s), whole(80 * k42 * std::pow(1 - k42, 3))); // 1.75
    EXPECT_EQ(text(*screen, u"fatigueValue"_s), whole(80 * k7 * std::pow(1 - k7, 3)));   // 6.94
    // Form is worked out from unrounded values of the day before: 1.79 − 8.00 = −6.21, shown as
    // −6. Subtracting the two figures on the page would give −5.
    EXPECT_EQ(text(*screen, u"formValue"_s), u"−6"_s); // 1.79 − 8.00
    EXPECT_EQ(text(*screen, u"formBand"_s), u"Ausgeglichen"_s);
    EXPECT_TRUE(test::visibleNamed(*screen, u"rampWarning"_s).isEmpty());
    EXPECT_EQ(text(*screen, u"formSubtitle"_s), u"Fitness, Ermüdung und Form aus deiner Trainingsbelastung"_s);

    // Three weeks of three hours a day: fatigue runs away and fitness climbs fast.
    QList<ImportedActivity> block;
    // 180 minutes a day is a load of 120. By the same formula fitness reaches about 47 after 21
    // days and stood near 34 a week earlier, a rise of 13 and well over the 8 that bring the
    // warning.
    for (int day = 0; day < 21; ++day)
        block.append(f.activity(u"laufen"_s, day, 180, u"block-%1.fit"_s.arg(day)));
    f.publish(block);
    // The screen opened before this block was published, so this also checks that it refreshes
    // itself. Form is now about 45 − 113 = −68.
    EXPECT_EQ(text(*screen, u"formBand"_s), u"Überlastet — plane Ruhe ein"_s);
    EXPECT_EQ(text(*screen, u"rampWarning"_s),
              u"Deine Fitness steigt schneller als 8 Punkte pro Woche — das Verletzungsrisiko wächst."_s);
}

TEST(FormScreen, EmptyWithoutActivitiesAndThePersonasHistoryInDemoMode) {
    Progress real;
    real.beReal();
    const auto empty = real.shown<FormScreen>();
    EXPECT_EQ(text(*empty, u"formEmpty"_s),
              u"Noch keine Trainingsbelastung — importiere Aktivitäten, um deine Form zu sehen."_s);
    // The chart must not exist at all here, not merely be hidden: findChild would find a hidden
    // one too.
    EXPECT_EQ(empty->findChild<FormChart *>(), nullptr);

    Progress demo;
    const auto screen = demo.shown<FormScreen>();
    EXPECT_TRUE(text(*screen, u"formSubtitle"_s).endsWith(u" · Beispieldaten"_s));
    EXPECT_EQ(test::visibleNamed(*screen, u"formEmpty"_s).size(), 0);
    EXPECT_NE(text(*screen, u"fitnessValue"_s), u"0"_s); // four weeks of examples build fitness
}

TEST(FormScreen, TheChartShowsTheChosenSpanAndReadsOutTheDayPointedAt) {
    Progress f;
    f.beReal();
    QList<ImportedActivity> year;
    // Day 0 is today, so the oldest activity lies 399 days back. That is longer than a year, which
    // keeps the second and third spans apart.
    for (int day = 0; day < 400; ++day)
        year.append(f.activity(u"laufen"_s, day, 60, u"d%1.fit"_s.arg(day)));
    f.publish(year);
    const auto screen = f.shown<FormScreen>();
    auto *chart = screen->findChild<FormChart *>();
    ASSERT_NE(chart, nullptr);
    const QDate today = f.clock.now().date();
    EXPECT_TRUE(text(*screen, u"formReadout"_s).startsWith(u"Heute · Fitness "_s));

    // Both ends count: 90 days end today and start 89 days ago, 365 start 364 days ago. The whole
    // history starts one day before the oldest activity, hence 400.
    struct Case {
        int span;
        QDate first;
    } cases[] = {{0, today.addDays(-89)}, {1, today.addDays(-364)}, {2, today.addDays(-400)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.span);
        test::visibleNamed<SegmentedToggle>(*screen, u"formSpan"_s)[0]->choose(c.span);
        // Home moves the readout to the first day of the span, which is how the test learns where
        // the span begins; End brings it back to today.
        chart->setFocus();
        QTest::keyClick(chart, Qt::Key_Home);
        const QString first = text(*screen, u"formReadout"_s);
        EXPECT_TRUE(first.contains(c.first.toString(u"dd.MM.yyyy"_s))) << first.toStdString();
        // The day before the first activity brings nothing: every value is 0.
        if (c.span == 2) {
            EXPECT_TRUE(first.endsWith(u"Fitness 0 · Ermüdung 0 · Form 0"_s)) << first.toStdString();
        }
        QTest::keyClick(chart, Qt::Key_End);
        EXPECT_TRUE(text(*screen, u"formReadout"_s).startsWith(u"Heute"_s));
    }

    // The pointer picks a day; leaving the chart shows today again.
    chart->clearFocus();
    // Today is the last entry, at size − 1, so size − 11 lies ten days before it.
    const qsizetype tenDaysAgo = chart->days().size() - 11;
    QTest::mouseMove(chart, chart->pointOf(tenDaysAgo));
    EXPECT_TRUE(text(*screen, u"formReadout"_s).contains(today.addDays(-10).toString(u"dd.MM.yyyy"_s)));
    // Sent by hand, because moving the simulated pointer inside the chart gives no leave event.
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(chart, &leave);
    EXPECT_TRUE(text(*screen, u"formReadout"_s).startsWith(u"Heute"_s));
}

struct Bests : Progress {
    Bests() {
        beReal();
        state.userWeightKg.set(70);
        // The two runs split the bests between them: the older wins 1 km with 240 s against 245 s,
        // the fresh one alone has 5 km and the older alone has 10 km. The unset slots stay without
        // a best.
        ImportedActivity fresh = activity(u"laufen"_s, 3, 30, u"frisch.fit"_s);
        fresh.bests.seconds[0] = 245;
        fresh.bests.seconds[1] = 1290;
        ImportedActivity older = activity(u"laufen"_s, 40, 50, u"alt.fit"_s);
        older.bests.seconds[0] = 240;
        older.bests.seconds[2] = 2700;
        ImportedActivity ride = activity(u"rad"_s, 20, 90, u"rad.fit"_s);
        ride.bests.watts[1] = 400.5;
        ride.bests.watts[3] = 270;
        publish({fresh, older, ride});
    }
    QString date(int daysBefore) const { return clock.now().date().addDays(-daysBefore).toString(u"dd.MM.yyyy"_s); }
};

QStringList rowTexts(const QWidget &screen, const QString &rowName) {
    // Anything but exactly one row returns a single marker such as "<0 rows>", so a comparison
    // fails with a readable reason instead of indexing an empty list.
    const auto rows = test::visibleNamed<BestRow>(screen, rowName);
    if (rows.size() != 1)
        return {u"<%1 rows>"_s.arg(rows.size())};
    QStringList out{text(*rows[0], u"bestName"_s), text(*rows[0], u"bestValue"_s)};
    const auto detail = test::visibleNamed(*rows[0], u"bestDetail"_s);
    out << (detail.isEmpty() ? u"-"_s : test::shownText(*detail[0]));
    out << (test::visibleNamed(*rows[0], u"bestFresh"_s).isEmpty() ? u"old"_s : u"Neu"_s);
    return out;
}

TEST(BestsScreen, EachDistanceAndWindowWithItsHolderAndTheFreshOnesMarked) {
    Bests f;
    const auto screen = f.shown<BestsScreen>();
    // 40 days old is no longer marked as new, while the 5 km from 3 days ago below is.
    EXPECT_EQ(rowTexts(*screen, u"bestRun_0"_s),
              (QStringList{u"1 km"_s, u"4:00"_s, u"4:00 /km · "_s + f.date(40) + u" · Lauf (Import)"_s, u"old"_s}));
    EXPECT_EQ(rowTexts(*screen, u"bestRun_1"_s),
              (QStringList{u"5 km"_s, u"21:30"_s, u"4:18 /km · "_s + f.date(3) + u" · Lauf (Import)"_s, u"Neu"_s}));
    EXPECT_EQ(rowTexts(*screen, u"bestRun_2"_s).value(1), u"45:00"_s);
    EXPECT_EQ(rowTexts(*screen, u"bestRun_3"_s), (QStringList{u"Halbmarathon"_s, u"—"_s, u"Noch nicht gelaufen"_s, u"old"_s}));
    // 400.5 W over the 70 kg of the fixture is 5.721, shown as 5,72 W/kg.
    EXPECT_EQ(rowTexts(*screen, u"bestRide_1"_s),
              (QStringList{u"1 min"_s, u"400,5 W · 5,72 W/kg"_s, f.date(20) + u" · Radfahrt (Import)"_s, u"old"_s}));
    EXPECT_EQ(rowTexts(*screen, u"bestRide_3"_s).value(1), u"270,0 W · 3,86 W/kg"_s);
    EXPECT_EQ(rowTexts(*screen, u"bestRide_0"_s).value(1), u"—"_s);
    // Rides with power are there, only none that long.
    EXPECT_EQ(rowTexts(*screen, u"bestRide_4"_s),
              (QStringList{u"60 min"_s, u"—"_s, u"Noch keine Fahrt mit Leistungsmessung von mindestens 60 min"_s, u"old"_s}));

    // Riegel, the fastest prediction of the shorter bests: all from the 21:30 over 5 km, which
    // predicts the half in 1:38:54 where the 45:00 over 10 km gives 1:39:17.
    EXPECT_EQ(rowTexts(*screen, u"bestPrediction_0"_s),
              (QStringList{u"10 km"_s, u"44:50"_s, u"4:29 /km · aus 5 km"_s, u"old"_s}));
    // Riegel scales time by the distance ratio to the power 1.06: 1290 s · 4.2195^1.06 is about
    // 5934 s, or 1:38:54. Spread over 21.0975 km that is 4:41 per km.
    EXPECT_EQ(rowTexts(*screen, u"bestPrediction_1"_s),
              (QStringList{u"Halbmarathon"_s, u"1:38:54"_s, u"4:41 /km · aus 5 km"_s, u"old"_s}));
    EXPECT_EQ(rowTexts(*screen, u"bestPrediction_2"_s),
              (QStringList{u"Marathon"_s, u"3:26:13"_s, u"4:53 /km · aus 5 km"_s, u"old"_s}));
    EXPECT_TRUE(test::visibleNamed<BestRow>(*screen, u"bestPrediction_3"_s).isEmpty());

    // Without a weight, watts alone.
    f.state.userWeightKg.set(std::nullopt);
    // Clearing the weight must reach the open screen, since it is not rebuilt here.
    EXPECT_EQ(rowTexts(*screen, u"bestRide_1"_s).value(1), u"400,5 W"_s);
}

TEST(BestsScreen, ABestOpensItsActivityWhichSaysWhatItStillHolds) {
    Bests f;
    const auto screen = f.shown<BestsScreen>();
    // value(0) yields a null pointer when no row is visible, which the assertion then catches.
    auto *row = test::visibleNamed<BestRow>(*screen, u"bestRun_1"_s).value(0);
    ASSERT_NE(row, nullptr);
    row->setFocus();
    QTest::keyClick(row, Qt::Key_Return);
    const auto *route = screen->findChild<PageRoute *>();
    ASSERT_NE(route, nullptr);
    const auto *detail = qobject_cast<ActivityDetailScreen *>(route->page());
    ASSERT_NE(detail, nullptr);
    // The fresh run holds the 5 km; its 1 km was beaten by the older run.
    EXPECT_EQ(text(*detail, u"bestMark"_s), u"Bestleistung"_s);
    EXPECT_EQ(text(*detail, u"heldBestsText"_s), u"5 km in 21:30"_s);
    // Nobody has run a half marathon here, so the row has no activity to open and is disabled.
    EXPECT_EQ(test::visibleNamed<BestRow>(*screen, u"bestRun_3"_s).value(0)->isEnabled(), false);
}

TEST(BestsScreen, EmptyWithoutBestsAndThePersonasInDemoMode) {
    Progress real;
    real.beReal();
    // A swim without best times or watts shows that the empty state depends on bests, not on
    // whether there are activities.
    real.publish({real.activity(u"schwimmen"_s, 1, 40, u"swim.fit"_s)});
    const auto empty = real.shown<BestsScreen>();
    EXPECT_TRUE(text(*empty, u"bestsEmpty"_s).startsWith(u"Noch keine Bestleistungen"_s));
    EXPECT_TRUE(test::visibleNamed<BestRow>(*empty, u"bestRun_0"_s).isEmpty());

    Progress demo;
    const auto screen = demo.shown<BestsScreen>();
    EXPECT_EQ(text(*screen, u"bestsSubtitle"_s), u"Deine schnellsten Zeiten und stärksten Leistungen · Beispieldaten"_s);
    EXPECT_NE(rowTexts(*screen, u"bestRun_0"_s).value(1), u"—"_s);
    EXPECT_NE(rowTexts(*screen, u"bestRide_0"_s).value(1), u"—"_s);
}

TEST(ActivitiesScreen, TheHeaderOpensFormAndBests) {
    Progress f;
    ActivitiesScreen screen(f.context);
    screen.resize(900, 800);
    screen.show();
    const struct {
        const char *button;
        const char *title;
    } cases[] = {{"formButton", "Form"}, {"bestsButton", "Bestleistungen"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        QTest::mouseClick(screen.findChild<QPushButton *>(QLatin1String(c.button)), Qt::LeftButton);
        auto *route = screen.findChild<PageRoute *>();
        ASSERT_NE(route, nullptr);
        EXPECT_EQ(text(*route, u"pageTitle"_s), QString::fromUtf8(c.title));
        // The opened page is a child of the screen. Left in place, it would be the one findChild
        // returns in the next round, and the wrong title would be compared.
        delete route;
    }
}

} // namespace
} // namespace tw::ui
