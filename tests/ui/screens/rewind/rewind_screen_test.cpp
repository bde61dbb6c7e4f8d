#include "ui/screens/rewind/rewind_indicators.h"
#include "ui/screens/rewind/rewind_pager.h"
#include "ui/screens/rewind/rewind_screen.h"
#include "ui/screens/rewind/rewind_slide_view.h"
#include "ui/shell/page_route.h"
#include "ui/theme/text_style.h"
#include "ui/widgets/snack_bar.h"
#include "widget_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

using namespace Qt::StringLiterals;

// What a label shows, without the markup that sets its line height.
QString shown(const QLabel *label) {
    return label ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : QStringLiteral("<missing>");
}

// The labels of the slide in view.
QString slideText(const RewindScreen &screen, const char *name) {
    const QList<RewindSlideView *> slides = screen.pager()->findChildren<RewindSlideView *>();
    const int i = screen.pager()->currentIndex();
    return i < slides.size() ? shown(slides[i]->findChild<QLabel *>(QLatin1String(name))) : QString();
}

QStringList values(const RewindScreen &screen) {
    QStringList out;
    for (const auto *slide : screen.pager()->findChildren<RewindSlideView *>())
        out.append(shown(slide->findChild<QLabel *>(QStringLiteral("slideValue"))));
    return out;
}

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
    f.state.userSport.set(QStringLiteral("Laufen"));
    f.state.importedActivities.set(makeShared<QList<ImportedActivity>>(std::move(activities)));
}

// A window of phone proportions with the review pushed over it, as the feed opens it.
struct Opened {
    test::UiFixture f;
    QWidget window;
    QPointer<PageRoute> route;
    RewindScreen *screen = nullptr;

    Opened() {
        window.resize(420, 860);
        window.show();
        QApplication::setActiveWindow(&window);
        screen = new RewindScreen(f.context);
        route = PageRoute::push(&window, screen, std::nullopt);
        QCoreApplication::processEvents();
    }
    void settle() { ASSERT_TRUE(test::waitForAnimations(window)); } // the slide comes to rest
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
        EXPECT_EQ(indicators->width(), n * 22 + (n - 1) * 6); // one bar per slide
    }
}

TEST(RewindScreen, RealProfileWithoutActivitiesWaits) {
    test::UiFixture f;
    makeReal(f, {});
    RewindScreen screen(f.context);
    EXPECT_EQ(values(screen), QStringList{u"0"_s});
    EXPECT_EQ(slideText(screen, "slideTitle"), QStringLiteral("DEIN REWIND WARTET"));
    EXPECT_EQ(slideText(screen, "slideSubtitle"), QStringLiteral("Einheiten bisher"));
}

TEST(RewindScreen, RealProfileSumsTheWholeCatalogue) {
    test::UiFixture f;
    // Newest first, as the catalogue holds them; one of them long ago.
    makeReal(f, {activity("laufen", 10.4, 50, 1), activity("rad", 40.2, 60, 3), activity("laufen", 5.3, 15, 400)});
    RewindScreen screen(f.context);
    EXPECT_EQ(values(screen), (QStringList{u"56"_s, u"2 h"_s, u"2026"_s}));
    EXPECT_EQ(slideText(screen, "slideText"), QStringLiteral("Laufen 16 · Rad 40"));
    QTest::keyClick(screen.pager(), Qt::Key_Right);
    EXPECT_EQ(slideText(screen, "slideSubtitle"), QStringLiteral("in Bewegung"));
    EXPECT_EQ(slideText(screen, "slideText"), QStringLiteral("3 Einheiten — jede zählt."));
}

TEST(RewindScreen, HoursAreRoundedHalfUp) {
    const struct {
        int minutes;
        const char *value;
    } cases[] = {{125, "2 h"}, {150, "3 h"}, {29, "0 h"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.minutes);
        test::UiFixture f;
        makeReal(f, {activity("schwimmen", 2.0, c.minutes, 2)});
        RewindScreen screen(f.context);
        EXPECT_EQ(values(screen).value(1), QLatin1String(c.value));
    }
}

TEST(RewindSlideView, ValuesOfThirteenCharactersOrMoreAreSetSmaller) {
    const struct {
        const char *value;
        double size;
    } cases[] = {{"2.847", 64}, {"123456789012", 64}, {"1234567890123", 34}, {"Der Frühaufsteher-Diesel", 34}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        RewindSlideView view({QStringLiteral("Titel"), QString::fromUtf8(c.value), QString(), QStringLiteral("x")});
        const auto *label = view.findChild<QLabel *>(QStringLiteral("slideValue"));
        ASSERT_NE(label, nullptr);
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
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(pager, Qt::Key_Right);
    EXPECT_EQ(pager->currentIndex(), 4); // nothing after the last

    o.settle();
    const QImage image = o.screen->grab().toImage();
    const auto *indicators = o.screen->findChild<RewindIndicators *>();
    const QColor faint = QColor::fromRgbF(0.25 + 0.75 * RewindScreen::background.redF(),
                                          0.25 + 0.75 * RewindScreen::background.greenF(),
                                          0.25 + 0.75 * RewindScreen::background.blueF());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const QPoint centre = indicators->mapTo(o.screen, QPoint(i * 28 + 11, 1));
        EXPECT_LE(test::distance(image.pixel(centre), i == 4 ? QColor(Qt::white) : faint), 6);
    }
}

TEST(RewindScreen, MouseDragSwipesOnlyWhenItGoesFarEnough) {
    Opened o;
    RewindPager *pager = o.screen->pager();
    const int y = pager->height() / 2;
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
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(pager->currentIndex(), 4);
    EXPECT_FALSE(next->isEnabled()) << "nothing after the last card";
}

TEST(RewindScreen, WheelAndTrackpadSwipe) {
    Opened o;
    RewindPager *pager = o.screen->pager();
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
    scroll({-60, 0});
    EXPECT_EQ(pager->currentIndex(), 2);
    scroll({0, 120}); // wheel up
    EXPECT_EQ(pager->currentIndex(), 1);
}

TEST(RewindScreen, ClosesWithTheButtonAndWithEscape) {
    {
        Opened o;
        QTest::keyClick(o.screen->pager(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(o.route.isNull());
    }
    {
        Opened o;
        auto *close = o.screen->findChild<QPushButton *>(QStringLiteral("rewindClose"));
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(o.route.isNull());
    }
}

TEST(RewindScreen, ShareOnlyShowsTheNote) {
    Opened o;
    auto *share = o.screen->findChild<QPushButton *>(QStringLiteral("rewindShare"));
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->text(), QStringLiteral("Teilen"));
    QTest::mouseClick(share, Qt::LeftButton);
    auto *note = o.window.findChild<SnackBar *>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(),
              QStringLiteral("Karte als Bild exportiert (9:16 und 1:1) — ohne GPS- oder Gesundheitsdaten."));
    EXPECT_FALSE(o.route.isNull());
}

TEST(RewindScreen, PersonaChangeStartsAgainOnItsFirstSlide) {
    Opened o;
    QTest::keyClick(o.screen->pager(), Qt::Key_Right);
    o.f.state.demoProfile.set(DemoProfile::joris);
    EXPECT_EQ(o.screen->pager()->count(), 4);
    EXPECT_EQ(o.screen->pager()->currentIndex(), 0);
    EXPECT_EQ(slideText(*o.screen, "slideValue"), QStringLiteral("1.685"));
}

} // namespace
} // namespace tw::ui
