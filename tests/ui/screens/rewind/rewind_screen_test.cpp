/*
 * Tests the yearly review from its slides to the exported image cards. Content tests build the
 * screen straight from demo personas, made-up activities or real FIT files and read the labels of
 * the slides. Interaction tests push the screen over a window, then turn slides by key, drag,
 * click, button and wheel, and expect the same limits at the first and last slide. The sharing
 * tests redirect the home folder, wait for the snack bar that ends the export and then look at the
 * files written. State such as clock, sport and activities is put in place before the screen is
 * built, except where a test is about a later change.
 */
#include "ui/screens/rewind/rewind_indicators.h"
#include "ui/screens/rewind/rewind_pager.h"
#include "ui/screens/rewind/rewind_screen.h"
#include "ui/screens/rewind/rewind_slide_view.h"
#include "ui/shell/page_route.h"
#include "ui/theme/text_style.h"
#include "ui/widgets/snack_bar.h"
#include "real_catalogue.h"
#include "support/temp_env.h"
#include "widget_fixture.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QRegularExpression>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

using namespace Qt::StringLiterals;

// What a label shows, without the markup that sets its line height.
QString shown(const QLabel *label) {
    // A missing label turns into "<missing>", so the comparison fails with that text instead of
    // the test crashing on a null pointer.
    return label ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : QStringLiteral("<missing>");
}

// The labels of the slide in view.
QString slideText(const RewindScreen &screen, const char *name) {
    // Pairs the pager's index with the order of its child widgets, which holds as long as the
    // slides are created in the order they are shown. An index past the end gives an empty string.
    const QList<RewindSlideView *> slides = screen.pager()->findChildren<RewindSlideView *>();
    const int i = screen.pager()->currentIndex();
    return i < slides.size() ? shown(slides[i]->findChild<QLabel *>(QLatin1String(name))) : QString();
}

// The large value of each slide in order. Comparing the whole list checks the number of slides as
// well as their contents.
QStringList values(const RewindScreen &screen) {
    QStringList out;
    for (const auto *slide : screen.pager()->findChildren<RewindSlideView *>())
        out.append(shown(slide->findChild<QLabel *>(QStringLiteral("slideValue"))));
    return out;
}

// Dates count back from 16 December 2026 at 07:00, fixed here and not read from the fixture's
// clock. A daysAgo of 400 therefore lands on 11 November 2025, in the year before.
ImportedActivity activity(const char *sport, double km, int minutes, int daysAgo) {
    ImportedActivity a;
    a.source = QStringLiteral("lauf.fit");
    a.sport = QLatin1String(sport);
    a.km = km;
    a.minutes = minutes;
    a.startedAt = QDateTime(QDate(2026, 12, 16), QTime(7, 0)).addDays(-daysAgo);
    return a;
}

void makeReal(test::UiFixture &f, QList<ImportedActivity> activities) {
    // Setting the sport is what makes the profile a real one, so even an empty list shows the
    // user's own state and not a persona. The list goes straight into importedActivities, without
    // a scan.
    f.state.userSport.set(QStringLiteral("Laufen"));
    f.state.importedActivities.set(makeShared<QList<ImportedActivity>>(std::move(activities)));
}

// A window of phone proportions with the review pushed over it, as the feed opens it.
struct Opened {
    // The order of these members matters: they are destroyed from last to first, so the window
    // goes before the fixture whose context the screen was built from. The QPointer turns null
    // when the route is deleted, which is how a test sees that the review closed; the plain screen
    // pointer gives no such sign.
    test::UiFixture f;
    QWidget window;
    QPointer<PageRoute> route;
    RewindScreen *screen = nullptr;

    // prepare sets the state up before the review is built from it.
    explicit Opened(const std::function<void(test::UiFixture &)> &prepare = {}) {
        // Calling an empty std::function throws, hence the check. Without prepare the review shows
        // the fixture's demo persona.
        if (prepare)
            prepare(f);
        window.resize(420, 860);
        window.show();
        // Keyboard focus goes to a widget in the active window, and the pager is expected to hold
        // it as soon as the review opens.
        QApplication::setActiveWindow(&window);
        screen = new RewindScreen(f.context);
        route = PageRoute::push(&window, screen, std::nullopt);
        QCoreApplication::processEvents();
    }
    // A failed ASSERT leaves this function but not the test that called it, which goes on with the
    // failure recorded.
    void settle() { ASSERT_TRUE(test::waitForAnimations(window)); } // the slide comes to rest
    // Empty while no bar exists, so the sharing tests can poll it until the export reports back.
    QString snack() const {
        auto *bar = window.findChild<SnackBar *>();
        return bar ? bar->text() : QString();
    }
};

TEST(RewindScreen, PersonaSlidesInDemoMode) {
    const struct {
        DemoProfile profile;
        QStringList values;
    } cases[] = {
        {DemoProfile::ilvana, {u"2.847"_s, u"Mai"_s, u"58 → 75"_s, u"214"_s, u"Der Frühaufsteher-Diesel"_s}},
        {DemoProfile::joris, {u"1.685"_s, u"38"_s, u"11"_s, u"Der Alltags-Athlet"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(demoProfileName(c.profile).toStdString());
        test::UiFixture f;
        f.state.demoProfile.set(c.profile);
        RewindScreen screen(f.context);
        EXPECT_EQ(values(screen), c.values);
        EXPECT_EQ(slideText(screen, "slideTitle"), QStringLiteral("DEIN JAHR IN ZAHLEN"));
        const auto *indicators = screen.findChild<RewindIndicators *>();
        const int n = static_cast<int>(c.values.size());
        // Bars are 22 wide with gaps of 6: five slides need 110 + 24 = 134, four need 88 + 18 =
        // 106.
        EXPECT_EQ(indicators->width(), n * 22 + (n - 1) * 6); // one bar per slide
    }
}

TEST(RewindScreen, RealProfileWithoutActivitiesWaits) {
    test::UiFixture f;
    makeReal(f, {});
    RewindScreen screen(f.context);
    // One slide with a zero replaces the usual set, so the list has a single entry.
    EXPECT_EQ(values(screen), QStringList{u"0"_s});
    EXPECT_EQ(slideText(screen, "slideTitle"), QStringLiteral("DEIN REWIND WARTET"));
    EXPECT_EQ(slideText(screen, "slideSubtitle"), QStringLiteral("Einheiten bisher"));
}

TEST(RewindScreen, RealProfileCountsOnlyTheYearOfTheAppsClock) {
    test::UiFixture f;
    // Newest first, as the catalogue holds them; the last one in the year before.
    makeReal(f, {activity("laufen", 10.4, 50, 1), activity("rad", 40.2, 60, 3), activity("laufen", 5.3, 15, 400)});
    RewindScreen screen(f.context);
    EXPECT_EQ(shown(screen.findChild<QLabel *>(QStringLiteral("rewindHeading"))), u"REWIND 2026"_s);
    // 10.4 + 40.2 = 50.6 km is shown as 51, and 50 + 60 minutes as 2 h. Had the run of the year
    // before been counted, the distance would be 56.
    EXPECT_EQ(values(screen), (QStringList{u"51"_s, u"2 h"_s, u"2026"_s}));
    // Each sport is rounded by itself, so 10 and 40 need not add up to the 51 of the total.
    EXPECT_EQ(slideText(screen, "slideText"), QStringLiteral("Laufen 10 · Rad 40"));
    QTest::keyClick(screen.pager(), Qt::Key_Right);
    EXPECT_EQ(slideText(screen, "slideSubtitle"), QStringLiteral("in Bewegung"));
    EXPECT_EQ(slideText(screen, "slideText"), QStringLiteral("2 Einheiten — jede zählt."));
}

TEST(RewindScreen, RealFilesOfTheYearAndAYearWithoutAny) {
    // Two runs of 2013 and 2015 and a ride of 2015, as the import reads them.
    const QStringList files{u"fit/2013-02-06-12-11-14.fit"_s, u"fit/activity-small-fenix2-run.fit"_s,
                            u"fit/2015-10-13-08-43-15.fit"_s};
    // The third and fourth cases bracket the end of January: on 5 January the review still covers
    // 2015, on 1 February it has moved to 2016, which has no files and shows the waiting slide.
    const struct {
        QDate today;
        int year; // under review
        QStringList values;
        QString sports;
    } cases[] = {
        {QDate(2015, 12, 31), 2015, {u"21"_s, u"1 h"_s, u"2015"_s}, u"Rad 12 · Laufen 9"_s},
        // Until January is over, the year before: the new one holds a few days at most.
        {QDate(2016, 1, 5), 2015, {u"21"_s, u"1 h"_s, u"2015"_s}, u"Rad 12 · Laufen 9"_s},
        {QDate(2016, 2, 1), 2016, {u"0"_s}, u"Sobald deine Trainings in TIDEWREN ankommen, entsteht hier dein "
                                            u"persönlicher Jahresrückblick — mit echten Zahlen."_s},
        {QDate(2013, 6, 1), 2013, {u"5"_s, u"1 h"_s, u"2013"_s}, u"Laufen 5"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        test::UiFixture f;
        // Clock, sport and files are all set before the screen is built, so what is read below is
        // its first build for that day.
        f.clock.set(QDateTime(c.today, QTime(12, 0)));
        f.state.userSport.set(QStringLiteral("Laufen"));
        test::publishRealFiles(f.state, files);
        RewindScreen screen(f.context);
        EXPECT_EQ(values(screen), c.values);
        EXPECT_EQ(slideText(screen, "slideText"), c.sports);
        EXPECT_EQ(shown(screen.findChild<QLabel *>(QStringLiteral("rewindHeading"))), u"REWIND "_s + QString::number(c.year));
    }
}

TEST(RewindScreen, HoursAreRoundedHalfUp) {
    // 125 minutes are 2.08 hours and round down, 150 are exactly 2.5 and round up, 29 are 0.48 and
    // fall to zero.
    const struct {
        int minutes;
        const char *value;
    } cases[] = {{125, "2 h"}, {150, "3 h"}, {29, "0 h"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.minutes);
        test::UiFixture f;
        makeReal(f, {activity("schwimmen", 2.0, c.minutes, 2)});
        RewindScreen screen(f.context);
        // The hours are on the second slide. value(1) gives an empty string if that slide is
        // missing, which fails the comparison without an index error.
        EXPECT_EQ(values(screen).value(1), QLatin1String(c.value));
    }
}

TEST(RewindSlideView, ValuesOfThirteenCharactersOrMoreAreSetSmaller) {
    const struct {
        const char *value;
        double size;
    } cases[] = {{"2.847", 64}, {"123456789012", 64}, {"1234567890123", 34}, {"Der Frühaufsteher-Diesel", 34}};
    // The twelve and thirteen digit values sit on either side of the limit. fromUtf8 matters for
    // the name with the umlaut, which would otherwise be read as two wrong characters.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        RewindSlideView view({QStringLiteral("Titel"), QString::fromUtf8(c.value), QString(), QStringLiteral("x")});
        const auto *label = view.findChild<QLabel *>(QStringLiteral("slideValue"));
        ASSERT_NE(label, nullptr);
        // Compared with the point size interStyle yields for 64 or 34, not with the bare number,
        // so the test holds whatever conversion interStyle applies.
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), interStyle(c.size).font.pointSizeF());
        EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("slideSubtitle")), nullptr); // empty subtitle left out
    }
}

TEST(RewindScreen, ArrowKeysTurnTheSlidesAndTheIndicatorFollows) {
    Opened o;
    RewindPager *pager = o.screen->pager();
    EXPECT_TRUE(pager->hasFocus());
    QTest::keyClick(pager, Qt::Key_Left);
    EXPECT_EQ(pager->currentIndex(), 0); // nothing before the first
    QTest::keyClick(pager, Qt::Key_Right);
    QTest::keyClick(pager, Qt::Key_Right);
    EXPECT_EQ(pager->currentIndex(), 2);
    EXPECT_EQ(slideText(*o.screen, "slideValue"), QStringLiteral("58 → 75"));
    // Two of these five presses reach the last slide from index 2; the other three must change
    // nothing.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(pager, Qt::Key_Right);
    EXPECT_EQ(pager->currentIndex(), 4); // nothing after the last

    // The slide must be at rest before the grab, or the image could catch the page in the middle
    // of a movement.
    o.settle();
    const QImage image = o.screen->grab().toImage();
    const auto *indicators = o.screen->findChild<RewindIndicators *>();
    // An inactive bar is white at a quarter strength over the page, so each channel is 0.25 · 1 +
    // 0.75 · background.
    const QColor faint = QColor::fromRgbF(0.25 + 0.75 * RewindScreen::background.redF(),
                                          0.25 + 0.75 * RewindScreen::background.greenF(),
                                          0.25 + 0.75 * RewindScreen::background.blueF());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Bars repeat every 22 + 6 = 28 pixels and 11 is half a bar, so the last one is probed at
        // x = 4 · 28 + 11 = 123. The tolerance of 6 allows for blending and rounding.
        const QPoint centre = indicators->mapTo(o.screen, QPoint(i * 28 + 11, 1));
        EXPECT_LE(test::distance(image.pixel(centre), i == 4 ? QColor(Qt::white) : faint), 6);
    }
}

TEST(RewindScreen, MouseDragSwipesOnlyWhenItGoesFarEnough) {
    Opened o;
    RewindPager *pager = o.screen->pager();
    const int y = pager->height() / 2;
    // The index carries over from one drag to the next. Moving 20 or 40 pixels changes nothing,
    // 200 and 240 to the left go on to 1 and 2, and 300 to the right comes back to 1. The two
    // short drags also show that releasing on the right half after a small movement is not taken
    // for a click.
    const struct {
        int from, to;
        int expected;
    } drags[] = {{300, 320, 0}, {300, 260, 0}, {300, 100, 1}, {300, 60, 2}, {60, 360, 1}};
    for (const auto &d : drags) {
        SCOPED_TRACE(d.to);
        QTest::mousePress(pager, Qt::LeftButton, {}, QPoint(d.from, y));
        QTest::mouseMove(pager, QPoint((d.from + d.to) / 2, y));
        QTest::mouseMove(pager, QPoint(d.to, y));
        QTest::mouseRelease(pager, Qt::LeftButton, {}, QPoint(d.to, y));
        EXPECT_EQ(pager->currentIndex(), d.expected);
    }
}

TEST(RewindScreen, AClickOnTheRightHalfGoesOnAndOnTheLeftHalfBack) {
    Opened o;
    RewindPager *pager = o.screen->pager();
    const int y = pager->height() / 2;
    const int right = pager->width() * 3 / 4;
    const int left = pager->width() / 4;
    // These clicks also build on each other: the first, on the left at index 0, has nowhere to go.
    // The last two lie a pixel or two either side of the middle and pin down where the halves
    // meet.
    const struct {
        int x;
        int expected;
    } clicks[] = {{left, 0},  {right, 1}, {right, 2},
                  {left, 1}, {pager->width() / 2 + 1, 2}, {pager->width() / 2 - 2, 1}};
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.x);
        QTest::mouseClick(pager, Qt::LeftButton, {}, QPoint(c.x, y));
        EXPECT_EQ(pager->currentIndex(), c.expected);
    }
}

TEST(RewindScreen, VisibleNextAndPreviousControls) {
    Opened o;
    RewindPager *pager = o.screen->pager();
    auto *previous = o.screen->findChild<QPushButton *>(QStringLiteral("rewindPrevious"));
    auto *next = o.screen->findChild<QPushButton *>(QStringLiteral("rewindNext"));
    ASSERT_NE(previous, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(previous->isVisible());
    EXPECT_TRUE(next->isVisible());
    EXPECT_FALSE(previous->isEnabled()) << "nothing before the first card";
    EXPECT_EQ(previous->accessibleName(), QStringLiteral("Vorherige Karte"));
    EXPECT_EQ(next->accessibleName(), QStringLiteral("Nächste Karte"));

    // The arrow is drawn in white on the dark page.
    o.settle();
    const QImage image = next->grab().toImage();
    // Counts pixels close to white rather than exact matches, since smoothed edges of the arrow
    // blend with the dark page. More than ten means that something bright was drawn.
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            white += test::distance(image.pixel(x, y), Qt::white) < 60;
    EXPECT_GT(white, 10);

    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(pager->currentIndex(), 2);
    EXPECT_TRUE(previous->isEnabled());
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(pager->currentIndex(), 1);
    // Three clicks lead from index 1 to 4; the remaining two must have no effect.
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(pager->currentIndex(), 4);
    EXPECT_FALSE(next->isEnabled()) << "nothing after the last card";
}

TEST(RewindScreen, WheelAndTrackpadSwipe) {
    Opened o;
    RewindPager *pager = o.screen->pager();
    // Fills in the angle delta and leaves the pixel delta empty. Qt counts 120 for one notch of a
    // common wheel, and a negative value turns to the next slide in either direction.
    const auto scroll = [&](QPoint angle) {
        const QPointF at(pager->width() / 2.0, pager->height() / 2.0);
        QWheelEvent event(at, pager->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(pager, &event);
    };
    scroll({0, -120}); // wheel down
    EXPECT_EQ(pager->currentIndex(), 1);
    scroll({-60, 0}); // half a trackpad swipe does not turn yet
    EXPECT_EQ(pager->currentIndex(), 1);
    // The second half adds to the first, −60 − 60 = −120, and only the sum turns the slide. The
    // pager has to keep the remainder between events for this.
    scroll({-60, 0});
    EXPECT_EQ(pager->currentIndex(), 2);
    scroll({0, 120}); // wheel up
    EXPECT_EQ(pager->currentIndex(), 1);
}

TEST(RewindScreen, ClosesWithTheButtonAndWithEscape) {
    {
        Opened o;
        QTest::keyClick(o.screen->pager(), Qt::Key_Escape);
        // Deletion by deleteLater waits for an event loop that is not running here. Sending the
        // deferred deletes by hand carries it out now, so the QPointer can be checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(o.route.isNull());
    }
    {
        // Needs a fresh window, because the Escape above already closed the other review.
        Opened o;
        auto *close = o.screen->findChild<QPushButton *>(QStringLiteral("rewindClose"));
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(o.route.isNull());
    }
}

TEST(RewindScreen, ShareInDemoModeWritesThePersonasCardAndStaysOpen) {
    // Comes before the review so that the export folder lies under the temporary home, and so that
    // this home outlasts everything that may write to it.
    test::TempHome home;
    Opened o;
    auto *share = o.screen->findChild<QPushButton *>(QStringLiteral("rewindShare"));
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->text(), QStringLiteral("Teilen"));
    QTest::mouseClick(share, Qt::LeftButton);
    // The export reports through the snack bar, not through a return value, so the test polls for
    // up to ten seconds. The files are counted after that, when they have to be complete.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !o.snack().isEmpty(); }, 10000));
    EXPECT_TRUE(o.snack().startsWith(u"Karte als Bild exportiert (9:16 und 1:1) — ohne GPS- oder Gesundheitsdaten."_s));
    EXPECT_EQ(QDir(QDir(home.path()).filePath(u"Documents/TIDEWREN-Export"_s)).entryList(QDir::Files).size(), 2);
    EXPECT_FALSE(o.route.isNull());
}

TEST(RewindScreen, PersonaChangeStartsAgainOnItsFirstSlide) {
    Opened o;
    QTest::keyClick(o.screen->pager(), Qt::Key_Right);
    o.f.state.demoProfile.set(DemoProfile::joris);
    // The new persona has four slides instead of five, so the pager must be refilled and not just
    // relabelled. The old slides must be gone from it at once too, or slideText would pick one of
    // them at index 0.
    EXPECT_EQ(o.screen->pager()->count(), 4);
    EXPECT_EQ(o.screen->pager()->currentIndex(), 0);
    EXPECT_EQ(slideText(*o.screen, "slideValue"), QStringLiteral("1.685"));
}


// A real athlete of 2013: one run, recorded with a heart rate.
void athleteOf2013(test::UiFixture &f) {
    // Handed to Opened as its prepare step: the clock has to stand in 2013 before the screen is
    // built, or the run would fall outside the year under review.
    f.clock.set(QDateTime(QDate(2013, 12, 31), QTime(12, 0)));
    f.state.userSport.set(QStringLiteral("Laufen"));
    test::publishRealFiles(f.state, {u"fit/2013-02-06-12-11-14.fit"_s});
}

TEST(RewindScreen, ShareWritesTheSlideInViewAsTwoCardsAndOpensTheFolder) {
    test::TempHome home;
    // Declared before the review because the hook below holds a reference to it.
    QStringList opened;
    Opened o(athleteOf2013);
    // Catches the folder instead of opening a file manager. It is set after the screen was built,
    // so the test relies on the hook being looked up at the time of sharing.
    o.f.context.services.openInShell = [&](const QString &target) { opened << target; };
    QTest::keyClick(o.screen->pager(), Qt::Key_Right); // "Deine Zeit"
    QTest::mouseClick(o.screen->findChild<QPushButton *>(u"rewindShare"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !o.snack().isEmpty(); }, 10000));

    const QString folder = QDir::toNativeSeparators(QDir(home.path()).filePath(u"Documents/TIDEWREN-Export"_s));
    EXPECT_EQ(o.snack(), u"Karte als Bild exportiert (9:16 und 1:1) — ohne GPS- oder Gesundheitsdaten. Abgelegt in "_s +
                             folder);
    EXPECT_EQ(opened, QStringList{folder});
    // entryList sorts by name, which puts 1x1 before 9x16. The number in the name counts from one:
    // index 1 is card 2. Comparing the full list also rules out leftover files.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              (QStringList{u"TIDEWREN-Rewind-2013-Karte-2-1x1.png"_s, u"TIDEWREN-Rewind-2013-Karte-2-9x16.png"_s}));

    // The heart rates of the athlete's files; their tracks never reach the catalogue, so any
    // number with four decimals stands for a coordinate.
    QStringList heartRates;
    // Takes the average and the peak of each recording as text to search for. An activity with an
    // average must have a series as well, since the result of max_element is dereferenced.
    for (const ImportedActivity &a : *o.f.state.importedActivities.get())
        if (a.avgHr > 0)
            heartRates << QString::number(a.avgHr) << QString::number(*std::ranges::max_element(a.hrSeries));
    // Without this the searches below would pass with nothing to look for.
    ASSERT_FALSE(heartRates.isEmpty());
    // Matches 47.1234 or 47,1234 but not 9.16, which has too few decimals.
    const QRegularExpression coordinate(u"\\d+[.,]\\d{4,}"_s);
    const struct {
        const char *name;
        QSize size;
    } cards[] = {{"TIDEWREN-Rewind-2013-Karte-2-9x16.png", {1080, 1920}}, {"TIDEWREN-Rewind-2013-Karte-2-1x1.png", {1080, 1080}}};
    for (const auto &c : cards) {
        SCOPED_TRACE(c.name);
        QImageReader reader(QDir(folder).filePath(QLatin1String(c.name)));
        EXPECT_EQ(reader.format(), "png");
        const QImage image = reader.read();
        ASSERT_EQ(image.size(), c.size);
        // The exact list matters: any further text entry in the PNG fails here, even if its
        // contents would pass the checks below.
        EXPECT_EQ(image.textKeys(), (QStringList{u"Software"_s, u"Title"_s}));
        for (const QString &key : image.textKeys()) {
            const QString text = image.text(key);
            EXPECT_FALSE(text.contains(coordinate)) << text.toStdString();
            EXPECT_FALSE(text.contains(u"bpm"_s)) << text.toStdString();
            for (const QString &value : heartRates)
                EXPECT_FALSE(text.contains(value)) << text.toStdString();
        }
        // In the slide's look: its dark page, with the large white value on it.
        EXPECT_LE(test::distance(image.pixel(2, 2), RewindScreen::background), 2);
        // Looks at every second pixel in both directions, so 2000 hits stand for roughly 8000
        // white pixels. Small print alone should not reach that, while the large value does.
        int white = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                white += test::distance(image.pixel(x, y), Qt::white) < 40;
        EXPECT_GT(white, 2000) << "no large white value drawn";
    }
}

TEST(RewindScreen, AShareThatCannotBeWrittenSaysSoAndOpensNothing) {
    test::TempHome home;
    QDir(home.path()).mkpath(u"Documents"_s);
    // A plain file takes the name of the export folder, so the folder cannot be created and the
    // export has to fail.
    test::writeAll(QDir(home.path()).filePath(u"Documents/TIDEWREN-Export"_s), "not a folder");
    QStringList opened;
    Opened o(athleteOf2013);
    o.f.context.services.openInShell = [&](const QString &target) { opened << target; };
    QTest::mouseClick(o.screen->findChild<QPushButton *>(u"rewindShare"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !o.snack().isEmpty(); }, 10000));
    EXPECT_EQ(o.snack(), u"Bild-Export fehlgeschlagen — Ordner prüfen: "_s +
                             QDir::toNativeSeparators(QDir(home.path()).filePath(u"Documents/TIDEWREN-Export"_s)));
    // The hook records what would be opened, so an empty list shows that a failed export stops
    // before that step.
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
} // namespace tw::ui
