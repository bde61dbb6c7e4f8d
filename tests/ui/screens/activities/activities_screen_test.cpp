/*
 * Checks the activity feed by what its labels, cards and pages show for a given state. Tests
 * publish activities through Feed, build an ActivitiesScreen on the same context and read it by
 * object name. Without beReal the state is a demo persona whose 28 example sessions follow the
 * imported ones; with it only the catalogue's activities appear. Tests that click cards, scroll or
 * measure use shownScreen, which waits for the window and its layout, while the others read a
 * screen that was never shown. Several tests change the state after the screen is built, so the
 * screen has to follow by itself.
 */
#include "ingest/catalogue.h"
#include "platform/system_words.h"
#include "ui/dialogs/manual_entry_dialog.h"
#include "ui/screens/activities/activities_screen.h"
#include "ui/screens/activities/activity_detail_screen.h"
#include "ui/screens/activities/activity_feed_card.h"
#include "ui/screens/rewind/rewind_screen.h"
#include "ui/screens/screen_factory.h"
#include "ui/shell/page_route.h"
#include "ui/widgets/hr_chart.h"
#include "ui/widgets/progress_bar.h"
#include "widget_fixture.h"

#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

using namespace Qt::StringLiterals;

struct Feed : test::UiFixture {
    // Ages are counted back from the fixture's clock, so the expected texts do not depend on the
    // day of the run. Larger values mean older activities, and a list built with growing values is
    // already newest first. The average is 150 bpm but the heart-rate series is empty; tests that
    // need something else overwrite single fields.
    ImportedActivity activity(const QString &sport, qint64 secondsBeforeNow, QString source = QStringLiteral("run.fit")) {
        return {std::move(source), sport, clock.now().addSecs(-secondsBeforeNow), 60, 150, 0, 10.0, {}};
    }
    // Replaces the last scan instead of adding to it. The scan is set first because
    // publishActivities gets nothing but the state to work from.
    void publish(QList<ImportedActivity> activities) {
        state.scannedActivities.set(makeShared<QList<ImportedActivity>>(std::move(activities)));
        publishActivities(state);
    }
    // Having a sport of one's own is what ends demo mode in these tests: the examples and the word
    // "Beispieldaten" then disappear.
    void beReal() { state.userSport.set(QStringLiteral("Laufen")); }

    // The screen as its own window, so that its width is the window's width.
    std::unique_ptr<ActivitiesScreen> screen(int width = 900) {
        auto s = std::make_unique<ActivitiesScreen>(context);
        s->resize(width, 800);
        return s;
    }
    // Shown and laid out, as a person sees it.
    std::unique_ptr<ActivitiesScreen> shownScreen(int width = 900) {
        auto s = screen(width);
        s->show();
        // This is EXPECT and not ASSERT because ASSERT returns without a value, which does not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(s.get()));
        QCoreApplication::processEvents(); // the scroll area sizes its content on a posted layout request
        return s;
    }
};

QString text(const QWidget *root, const char *name) { return test::visibleText(*root, QLatin1String(name)); }

// The tests index this list and so rely on it running from the top card to the bottom one.
QList<ActivityCard *> cards(const QWidget *screen) { return screen->findChildren<ActivityCard *>(); }

TEST(ActivitiesScreen, IsTheActivitiesDestination) {
    // The fixture is declared before the screen, here and in the other tests, so the screen is
    // destroyed first, while the state and context it uses still exist.
    Feed f;
    // The screen comes from the factory and not from its constructor, so this covers the mapping
    // from the id to the class.
    std::unique_ptr<QWidget> screen(createScreen(ScreenId::activities, f.context));
    EXPECT_NE(qobject_cast<ActivitiesScreen *>(screen.get()), nullptr);
}

TEST(ActivitiesScreen, RealProfileWithoutActivitiesShowsTheWaysIn) {
    Feed f;
    f.beReal();
    auto screen = f.screen();
    EXPECT_EQ(text(screen.get(), "screenTitle"), QStringLiteral("Aktivitäten"));
    // The name of the import folder comes from the platform layer, so the expected text asks the
    // same function for it and fixes only the words around it.
    EXPECT_EQ(text(screen.get(), "emptyFeedText"),
              QStringLiteral("Noch keine Einheiten. So kommen deine Trainings hierher:\n\n"
                             "Garmin: https://connect.garmin.com → Aktivität → „Original exportieren“ → Datei in ") +
                  platform::importFolderWords() +
                  QStringLiteral(" legen.\n"
                                 "Polar: In den Einstellungen mit deinem Polar-Konto verbinden.\n"
                                 "Ohne Uhr: Auf der Startseite Training als „Erledigt“ markieren oder oben „Eintragen“."));
    EXPECT_TRUE(cards(screen.get()).isEmpty());
    // An empty feed has no count line at all, not one that counts zero.
    EXPECT_EQ(text(screen.get(), "feedCount"), QStringLiteral("<none>"));
}

TEST(ActivitiesScreen, HeaderShowsALongImportWhileItRuns) {
    for (bool withActivities : {false, true}) {
        SCOPED_TRACE(withActivities);
        Feed f;
        f.beReal();
        if (withActivities)
            f.publish({f.activity(QStringLiteral("laufen"), 3600)});
        auto screen = f.screen();
        const QString normal = text(screen.get(), "feedCount");
        auto *bar = screen->findChild<QWidget *>(QStringLiteral("importProgressBar"));
        ASSERT_NE(bar, nullptr);
        // The screen itself is not shown, so isVisible would be false throughout. isVisibleTo asks
        // whether the bar would appear if the screen did.
        EXPECT_FALSE(bar->isVisibleTo(screen.get()));

        f.state.importProgress.set(makeShared<ImportProgress>(ImportProgress{1234, 3000}));
        EXPECT_EQ(text(screen.get(), "feedCount"), QStringLiteral("Importiere … 1.234 von 3.000 Dateien"));
        EXPECT_TRUE(bar->isVisibleTo(screen.get()));
        EXPECT_DOUBLE_EQ(static_cast<StepBar *>(bar)->fraction(), 1234.0 / 3000);
        // The noun follows the total and not the number done: 0 of 1 takes the singular "Datei".
        f.state.importProgress.set(makeShared<ImportProgress>(ImportProgress{0, 1}));
        EXPECT_EQ(text(screen.get(), "feedCount"), QStringLiteral("Importiere … 0 von 1 Datei"));

        // Null means that no import is running.
        f.state.importProgress.set(nullptr);
        EXPECT_EQ(text(screen.get(), "feedCount"), normal);
        EXPECT_FALSE(bar->isVisibleTo(screen.get()));
    }
}

TEST(ActivitiesScreen, DemoPersonaNeverShowsTheEmptyFeed) {
    for (DemoProfile persona : {DemoProfile::ilvana, DemoProfile::joris}) {
        Feed f;
        f.state.demoProfile.set(persona);
        auto screen = f.screen();
        // This looks for the label itself and not for its visible text, so even a hidden one would
        // fail the test.
        EXPECT_EQ(screen->findChild<QLabel *>(QStringLiteral("emptyFeedText")), nullptr);
        EXPECT_EQ(text(screen.get(), "feedCount"), QStringLiteral("28 Einheiten · Beispieldaten"));
        // Rows are entries of the list, whether or not a card has been built for them yet.
        EXPECT_EQ(screen->rowCount(), 28);
    }
}

TEST(ActivitiesScreen, HeaderCountsRowsInDemoModeAndActivitiesWithARealProfile) {
    struct Case {
        bool real;
        int imported;
        QString expected;
    };
    // Demo mode gives one sum, 28 examples and 2 imported making 30. A real profile counts only
    // the imported ones, and a count of one takes the singular.
    const QList<Case> cases{{false, 2, QStringLiteral("30 Einheiten · Beispieldaten")},
                            {true, 1, QStringLiteral("1 importierte Einheit")},
                            {true, 3, QStringLiteral("3 importierte Einheiten")}};
    for (const Case &c : cases) {
        Feed f;
        if (c.real)
            f.beReal();
        QList<ImportedActivity> activities;
        for (int i = 0; i < c.imported; ++i)
            activities.append(f.activity(QStringLiteral("rad"), 3600 * (i + 1)));
        f.publish(activities);
        auto screen = f.screen();
        EXPECT_EQ(text(screen.get(), "feedCount"), c.expected);
        // Imported activities come first, then the examples.
        const auto shown = cards(screen.get());
        // This is a lower bound because the screen need not have built a card for each row. Demo
        // mode needs one card more, since the first example after the imported ones is checked
        // too.
        ASSERT_GE(shown.size(), c.imported + (c.real ? 0 : 1));
        for (int i = 0; i < c.imported; ++i)
            EXPECT_EQ(text(shown[i], "activityTitle"), QStringLiteral("Radfahrt (Import)"));
        if (!c.real) {
            EXPECT_EQ(text(shown[c.imported], "activityTitle"), QStringLiteral("Dauerlauf locker"));
        }
    }
}

// The day so many days before the feed's clock, as the card writes it.
QString dayBefore(int days, const QString &format) {
    // A temporary Feed supplies the date. This matches the cards because the clock of each fixture
    // starts at the same instant.
    return Feed().clock.now().date().addDays(-days).toString(format);
}

// The age is the number of full 24-hour spans, not of midnights passed. One second short of a day
// is 86399 / 86400 = 0, so "heute"; a full day gives 1, so "gestern"; three days and five seconds
// still give 3.
TEST(ActivitiesScreen, CardNamesTheSportAndCountsOnlyFullDays) {
    struct Case {
        QString sport;
        qint64 secondsBefore;
        QString title;
        QString age;
    };
    // Seven days is the last age written in words, eight the first written as a date. The
    // eight-day row expects no year, which holds as long as the clock's date is more than eight
    // days into its year. A sport the feed does not know, such as yoga, gets the neutral title
    // "Einheit" but is labelled "Laufen".
    const qint64 day = 24 * 3600;
    // "Now" is 07:30; yesterday evening at 20:00 is 11.5 hours back.
    const QList<Case> cases{
        {QStringLiteral("laufen"), 11 * 3600 + 1800, QStringLiteral("Lauf (Import)"), QStringLiteral("Laufen · heute")},
        {QStringLiteral("rad"), day - 1, QStringLiteral("Radfahrt (Import)"), QStringLiteral("Rad · heute")},
        {QStringLiteral("schwimmen"), day, QStringLiteral("Schwimmen (Import)"), QStringLiteral("Schwimmen · gestern")},
        {QStringLiteral("yoga"), 3 * day + 5, QStringLiteral("Einheit (Import)"), QStringLiteral("Laufen · vor 3 Tagen")},
        {QStringLiteral("laufen"), 7 * day, QStringLiteral("Lauf (Import)"), QStringLiteral("Laufen · vor 7 Tagen")},
        // Beyond a week the date, with the year where it is another; "vor 13328 Tagen" says nothing.
        {QStringLiteral("laufen"), 8 * day, QStringLiteral("Lauf (Import)"), u"Laufen · "_s + dayBefore(8, u"dd.MM."_s)},
        {QStringLiteral("rad"), 13328 * day, QStringLiteral("Radfahrt (Import)"), u"Rad · "_s + dayBefore(13328, u"dd.MM.yyyy"_s)},
    };
    for (const Case &c : cases) {
        Feed f;
        f.beReal();
        f.publish({f.activity(c.sport, c.secondsBefore)});
        auto screen = f.screen();
        const auto shown = cards(screen.get());
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(text(shown[0], "activityTitle"), c.title);
        EXPECT_EQ(text(shown[0], "activityAge"), c.age) << c.secondsBefore;
    }
}

TEST(ActivitiesScreen, NoteNamesTheSourceThenHeartRateThenPower) {
    struct Case {
        QList<int> series;
        int watts;
        QString note;
    };
    // The parts keep a fixed order, and a missing one leaves no stray dash. Heart rate is
    // mentioned because of the series and not the average: activity() sets 150 bpm in all four
    // rows, yet the rows with an empty series say nothing about it.
    const QList<Case> cases{
        {{}, 0, QStringLiteral("Echte Daten aus ride.fit.")},
        {{120, 130}, 0, QStringLiteral("Echte Daten aus ride.fit — Herzfrequenz original.")},
        {{}, 212, QStringLiteral("Echte Daten aus ride.fit — Ø 212 W.")},
        {{120, 130}, 212, QStringLiteral("Echte Daten aus ride.fit — Herzfrequenz original — Ø 212 W.")},
    };
    for (const Case &c : cases) {
        Feed f;
        f.beReal();
        ImportedActivity ride = f.activity(QStringLiteral("rad"), 3600, QStringLiteral("ride.fit"));
        ride.hrSeries = c.series;
        ride.avgWatts = c.watts;
        f.publish({ride});
        auto screen = f.screen();
        EXPECT_EQ(text(screen.get(), "activityNote"), c.note);
    }
}

TEST(ActivitiesScreen, WhatTheAthleteEnteredReadsAsEnteredNotImported) {
    const struct {
        QStringList sources; // newest first
        QStringList titles;
        QString count;
    } cases[] = {
        {{ImportedActivity::manualSource()}, {u"Radfahrt (eingetragen)"_s}, u"1 eingetragene Einheit"_s},
        {{ImportedActivity::manualSource(), u"ride.fit"_s, u"ride2.fit"_s},
         {u"Radfahrt (eingetragen)"_s, u"Radfahrt (Import)"_s, u"Radfahrt (Import)"_s},
         u"2 importierte Einheiten · 1 eingetragene Einheit"_s},
        {{u"ride.fit"_s}, {u"Radfahrt (Import)"_s}, u"1 importierte Einheit"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count.toStdString());
        Feed f;
        f.beReal();
        QList<ImportedActivity> activities;
        for (qsizetype i = 0; i < c.sources.size(); ++i) {
            // Entered and imported activities alike go in through the scan list here, so the
            // source text alone decides how a card is worded.
            ImportedActivity ride = f.activity(QStringLiteral("rad"), 3600 * (i + 1), c.sources[i]);
            ride.avgHr = 0;
            activities.append(ride);
        }
        f.publish(activities);
        auto screen = f.screen();
        EXPECT_EQ(text(screen.get(), "feedCount"), c.count);
        const auto shown = cards(screen.get());
        ASSERT_EQ(shown.size(), c.titles.size());
        for (qsizetype i = 0; i < shown.size(); ++i)
            EXPECT_EQ(text(shown[i], "activityTitle"), c.titles[i]);
        // The first source belongs to the newest activity and therefore to the top card.
        EXPECT_EQ(text(shown[0], "activityNote"), c.sources[0] == ImportedActivity::manualSource()
                                                      ? u"Von dir eingetragen."_s
                                                      : u"Echte Daten aus ride.fit."_s);
    }
}

// An imported file without a heart-rate series opens to a page that says so, not to an invented curve.
TEST(ActivitiesScreen, AnImportWithoutHeartRateOpensToAPageThatSaysSo) {
    Feed f;
    f.beReal();
    ImportedActivity ride = f.activity(QStringLiteral("rad"), 3600, QStringLiteral("ride.fit"));
    // activity() leaves the series empty but sets an average, and the chart can draw a synthetic
    // curve around an average. Setting it to zero leaves no heart rate at all.
    ride.avgHr = 0;
    f.publish({ride});
    auto screen = f.shownScreen();
    // The position is in the card's own coordinates, near its top left corner; without one the
    // click would go to the centre.
    QTest::mouseClick(cards(screen.get()).first(), Qt::LeftButton, {}, QPoint(20, 20));
    // The detail page opens as a child of the screen, so it is found from there and not among the
    // top-level windows.
    const auto *detail = screen->findChild<PageRoute *>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(text(detail, "noHeartRate"), QStringLiteral("Für diese Einheit wurde keine Herzfrequenz aufgezeichnet."));
    EXPECT_TRUE(test::visibleNamed<HrChart>(*detail, QString()).isEmpty());
}

TEST(ActivitiesScreen, KeyNumbersOfACard) {
    Feed f;
    f.beReal();
    // 60 minutes at 150 bpm without a maximum heart rate: load 68.
    f.publish({f.activity(QStringLiteral("laufen"), 3600)});
    auto screen = f.screen();
    EXPECT_EQ(text(screen.get(), "activityKm"), QStringLiteral("10,0"));
    // Pace is time over distance: 60 min / 10 km is 6:00 for each kilometre.
    EXPECT_EQ(text(screen.get(), "activityPace"), QStringLiteral("6:00 /km"));
    EXPECT_EQ(text(screen.get(), "activityMinutes"), QStringLiteral("60"));
    EXPECT_EQ(text(screen.get(), "activityLoad"), QStringLiteral("68"));
}

TEST(ActivitiesScreen, MinutesAndLoadNeedAWindowWiderThan480) {
    Feed f;
    // 481 is the narrowest width that still shows all four numbers, and 480 below is the widest
    // that hides two of them.
    auto screen = f.shownScreen(481);
    // The first card is looked up again on each call, so the answer is right even after the
    // persona changes and other cards are built. isVisible needs a shown window, hence
    // shownScreen.
    auto visible = [&](const char *name) {
        const auto *label = cards(screen.get()).first()->findChild<QLabel *>(QLatin1String(name));
        return label->isVisible();
    };
    // The header's buttons stand beside the heading, or under it in a narrow window.
    auto buttonsUnderHeading = [&] {
        const auto *heading = screen->findChild<QLabel *>(QStringLiteral("screenTitle"));
        const auto *button = screen->findChild<QPushButton *>(QStringLiteral("manualEntryButton"));
        // Compares the button's top edge with the heading's bottom edge. Both are mapped to the
        // screen first, because positions in different parents cannot be compared directly.
        return button->mapTo(screen.get(), QPoint(0, 0)).y() >= heading->mapTo(screen.get(), QPoint(0, heading->height())).y();
    };
    EXPECT_FALSE(buttonsUnderHeading());
    EXPECT_TRUE(visible("activityKm"));
    EXPECT_TRUE(visible("activityPace"));
    EXPECT_TRUE(visible("activityMinutes"));
    EXPECT_TRUE(visible("activityLoad"));

    screen->resize(480, 800);
    // Layout changes can arrive as posted events, so they have to run before visibility and
    // positions are read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(visible("activityKm"));
    EXPECT_TRUE(visible("activityPace"));
    EXPECT_FALSE(visible("activityMinutes"));
    EXPECT_FALSE(visible("activityLoad"));
    EXPECT_TRUE(buttonsUnderHeading());
    screen->resize(420, 800); // the narrowest layout: nothing runs off the right edge
    QCoreApplication::processEvents();
    for (const ActivityCard *card : cards(screen.get()))
        EXPECT_LE(card->mapTo(screen.get(), QPoint(card->width(), 0)).x(), screen->width());
    // Cards built later follow the same rule.
    f.state.demoProfile.set(DemoProfile::joris);
    // No events are processed in between: at a width of 420 the new cards must hide these labels
    // from the start, without waiting for another resize.
    EXPECT_FALSE(visible("activityMinutes"));
}

TEST(ActivitiesScreen, FollowsThePersonaAndTheCatalogue) {
    Feed f;
    // One screen is kept for the whole test, so each later check shows that it follows the state
    // without being rebuilt.
    auto screen = f.screen();
    EXPECT_EQ(text(screen.get(), "activityPace"), QStringLiteral("5:30 /km")); // ilvana: 44 min over 8 km
    f.state.demoProfile.set(DemoProfile::joris);
    // 49 / 8 is 6.125 minutes, or 6:07.5, which rounds up to 6:08.
    EXPECT_EQ(text(screen.get(), "activityPace"), QStringLiteral("6:08 /km")); // joris: 49 min over 8 km
    f.publish({f.activity(QStringLiteral("rad"), 60)});
    // The 28 examples and the one imported ride make 29. The ride comes first because imported
    // activities stand above the examples.
    EXPECT_EQ(text(screen.get(), "feedCount"), QStringLiteral("29 Einheiten · Beispieldaten"));
    EXPECT_EQ(text(cards(screen.get()).first(), "activityTitle"), QStringLiteral("Radfahrt (Import)"));
}

TEST(ActivitiesScreen, ManualEntryIsAtTheTopAtOnce) {
    Feed f;
    f.beReal();
    // This ride is an hour old, so an entry made now has to be placed above it.
    f.publish({f.activity(QStringLiteral("rad"), 3600)});
    auto screen = f.screen();
    QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("manualEntryButton")), Qt::LeftButton);
    // The dialog must open without blocking. If the button's handler waited for the dialog to
    // close, the click above would not return and nothing could be typed.
    auto *dialog = screen->findChild<ManualEntryDialog *>();
    ASSERT_NE(dialog, nullptr);
    // Only the duration is filled in: the distance is optional and the sport stays at running,
    // which gives the title "Lauf" below.
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("durationField")), QStringLiteral("30"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("saveButton")), Qt::LeftButton);

    // The count is read right after the click, with no wait and no event processing, so the entry
    // has to be published and shown within the save itself.
    EXPECT_EQ(text(screen.get(), "feedCount"), QStringLiteral("1 importierte Einheit · 1 eingetragene Einheit"));
    const auto shown = cards(screen.get());
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(text(shown[0], "activityTitle"), QStringLiteral("Lauf (eingetragen)"));
    EXPECT_EQ(text(shown[0], "activityNote"), QStringLiteral("Von dir eingetragen."));
    EXPECT_EQ(text(shown[0], "activityAge"), QStringLiteral("Laufen · heute"));
}

TEST(ActivitiesScreen, CardOpensItsDetailPageAndRewindTheYearReview) {
    Feed f;
    auto screen = f.shownScreen();
    QTest::mouseClick(cards(screen.get()).first(), Qt::LeftButton, {}, QPoint(20, 20));
    const auto *detail = screen->findChild<PageRoute *>();
    ASSERT_NE(detail, nullptr);
    EXPECT_NE(qobject_cast<ActivityDetailScreen *>(detail->page()), nullptr);
    EXPECT_EQ(text(detail, "pageTitle"), QStringLiteral("Dauerlauf locker"));
    const QFont titleFont = detail->findChild<QLabel *>(QStringLiteral("pageTitle"))->font();
    EXPECT_DOUBLE_EQ(titleFont.pointSizeF(), 12.0); // 16 logical pixels at 96 dpi
    EXPECT_EQ(titleFont.weight(), QFont::Bold);
    // The page is deleted so that the next search for a PageRoute cannot return it in place of the
    // year review.
    delete detail;

    QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("rewindButton")), Qt::LeftButton);
    const auto *rewind = screen->findChild<PageRoute *>();
    ASSERT_NE(rewind, nullptr);
    EXPECT_NE(qobject_cast<RewindScreen *>(rewind->page()), nullptr);
    // The year review has no title label of this name, not even a hidden one, unlike the detail
    // page above.
    EXPECT_EQ(rewind->findChild<QLabel *>(QStringLiteral("pageTitle")), nullptr);
}

TEST(ActivitiesScreen, LongHistoryBuildsCardsAsTheListScrolls) {
    Feed f;
    f.beReal();
    QList<ImportedActivity> many;
    // The activities lie one hour apart, the first of them one hour old. The activity at index i
    // is thus i + 1 hours old, which the age check at the end builds on.
    for (int i = 0; i < 5000; ++i)
        many.append(f.activity(QStringLiteral("laufen"), 3600LL * (i + 1)));
    f.publish(many);
    auto screen = f.shownScreen();
    EXPECT_EQ(text(screen.get(), "feedCount"), QStringLiteral("5000 importierte Einheiten"));
    const qsizetype first = screen->builtCardCount();
    EXPECT_GT(first, 0);
    // The bound is loose because the number of cards depends on their height. It only has to show
    // that far fewer than 5000 were built.
    EXPECT_LT(first, 100);

    QScrollBar *bar = screen->verticalScrollBar();
    // Without a range to scroll, setValue would change nothing and the test would fail further
    // down for a misleading reason.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    // Lets events posted by the scrolling run before the cards are counted again.
    QCoreApplication::processEvents();
    EXPECT_GT(screen->builtCardCount(), first);
    // The cards keep the catalogue's order.
    const auto shown = cards(screen.get());
    // With n cards the last one is n hours old, so it shows n / 24 full days: 30 cards give 1 and
    // "gestern", 60 give 2 and "vor 2 Tagen". The expected text holds for 24 to 191 cards; fewer
    // would read "heute", and from 192 on the card would show a date.
    const qsizetype days = shown.size() / 24; // the list has 24 activities a day
    EXPECT_EQ(text(shown.last(), "activityAge"),
              days == 1 ? QStringLiteral("Laufen · gestern") : QStringLiteral("Laufen · vor %1 Tagen").arg(days));
}

// The visible button of that name, or null.
QPushButton *visibleButton(const QWidget &root, const char *name) {
    // A plain findChild would also return a hidden button, and the test must tell a hidden line
    // from a shown one.
    const auto buttons = test::visibleNamed<QPushButton>(root, QLatin1String(name));
    return buttons.isEmpty() ? nullptr : buttons.first();
}

TEST(ActivitiesScreen, ImportLineCountsSkippedFilesAndAClickListsWhy) {
    const SkippedFile settings{QStringLiteral("Settings.fit"), ImportSkipReason::noSession};
    const SkippedFile broken{QStringLiteral("lauf-kaputt.fit"), ImportSkipReason::broken};
    const SkippedFile shortRide{QStringLiteral("kurz.tcx"), ImportSkipReason::tooShort};
    const struct {
        bool withActivities;
        QList<SkippedFile> skipped;
        const char *line;
    } cases[] = {
        {true, {settings}, "1 Datei übersprungen"},
        {true, {settings, broken, shortRide}, "3 Dateien übersprungen"},
        {false, {broken, shortRide}, "2 Dateien übersprungen"}, // nothing imported, and the feed says why
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        Feed f;
        f.beReal();
        if (c.withActivities)
            f.publish({f.activity(QStringLiteral("laufen"), 3600)});
        // The screen is built before files are reported as skipped, so the line has to appear
        // through the change of state.
        auto screen = f.shownScreen();
        EXPECT_EQ(visibleButton(*screen, "skippedFilesButton"), nullptr) << "nothing skipped, nothing said";

        f.state.skippedFiles.set(makeShared<QList<SkippedFile>>(c.skipped));
        // The button is looked up again, because the earlier search rightly found nothing visible.
        QPushButton *line = visibleButton(*screen, "skippedFilesButton");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), QString::fromUtf8(c.line));
        QTest::mouseClick(line, Qt::LeftButton);
        auto *dialog = screen->findChild<QDialog *>(QStringLiteral("skippedFilesDialog"));
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QStringList shown;
        const QStringList names = test::visibleTexts(*dialog, QStringLiteral("skippedFileName"));
        const QStringList reasons = test::visibleTexts(*dialog, QStringLiteral("skippedFileReason"));
        // The loop below uses one index for both lists, so their lengths must agree first.
        ASSERT_EQ(names.size(), reasons.size());
        for (qsizetype i = 0; i < names.size(); ++i)
            shown << names[i] + QStringLiteral(": ") + reasons[i];
        QStringList expected;
        // Name and reason are joined into one string, so the comparison also proves that each
        // reason stands beside its own file and that the order is kept. The reason's wording comes
        // from the function itself and is not checked here.
        for (const SkippedFile &file : c.skipped)
            expected << file.fileName + QStringLiteral(": ") + importSkipReasonText(file.reason);
        EXPECT_EQ(shown, expected);
        dialog->close();
    }
}

} // namespace
} // namespace tw::ui
