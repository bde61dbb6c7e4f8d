/*
 * Exercises the frame around the screens: fitting labels in the navigation, the start argument,
 * the change between rail and bottom bar, pages pushed over others, and the data guide and update
 * offers. Tests that need an app context take it from a UiFixture with a memory-only store, and
 * replace the functions in context.services to count calls. Such replacements must be in place
 * before the shell acts on them: the update check already runs in its constructor, the guide
 * decision at the first frame. Navigation is mostly checked by the title of the current screen.
 */
#include "core/command_line.h"
#include "ui/shell/app_shell.h"
#include "ui/screens/gear/gear_screen.h"
#include "ui/screens/settings/settings_screen.h"
#include "ui/shell/more_screen.h"
#include "ui/shell/navigation_bar.h"
#include "ui/shell/page_route.h"
#include "widget_fixture.h"

#include <QLabel>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

// Fonts run wider on some systems: a label that would not fit is set a little smaller and stays
// whole; only far too wide a one is cut.
TEST(NavigationBar, ALabelWiderThanItsItemIsSetSmallerBeforeItIsCut) {
    const auto destination = [](const char *label) {
        for (const Destination &d : wideDestinations())
            if (d.label == QString::fromUtf8(label))
                return d;
        // ASSERT macros return without a value and cannot be used in a lambda that returns a
        // Destination. The failure is recorded instead, and an empty item lets the test go on.
        ADD_FAILURE() << label;
        return Destination{};
    };
    // The three outcomes in turn: the label fits at full size, it fits once the font shrinks, or
    // it is too wide even at the smallest size and ends in an ellipsis. A null "shown" stands for
    // the last, as where the cut falls depends on the font.
    const struct {
        const char *label;
        int spacingPercent; // letter spacing, as a wider rendering of the same font
        bool smaller;
        const char *shown;
    } cases[] = {
        {"Start", 160, false, "Start"},
        {"Einstellungen", 120, true, "Einstellungen"},
        {"Einstellungen", 160, true, nullptr}, // cut
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.label) + " at " + std::to_string(c.spacingPercent) + " %");
        NavItem item(destination(c.label));
        QFont wider = item.font();
        wider.setLetterSpacing(QFont::PercentageSpacing, c.spacingPercent);
        // The font is set before the item takes its size hint, and label and font are read only
        // after that, because the fit depends on both the font and the final width.
        item.setFont(wider);
        item.resize(item.sizeHint());
        if (c.shown)
            EXPECT_EQ(item.shownLabel(), QString::fromUtf8(c.shown));
        else
            EXPECT_TRUE(item.shownLabel().endsWith(u'…')) << item.shownLabel().toStdString();
        EXPECT_EQ(item.labelFont().pointSizeF() < wider.pointSizeF(), c.smaller);
        // The label font may shrink to 85 % of the item's font and no further: a 10 pt font gives
        // at least 8.5 pt. The 0.01 absorbs rounding in the point size.
        EXPECT_GE(item.labelFont().pointSizeF(), wider.pointSizeF() * 0.85 - 0.01) << "never much smaller";
    }
}

QString titleOf(QWidget *screen) {
    // A missing screen or title gives an empty string, so a comparison fails with a readable
    // message instead of crashing on a null pointer.
    auto *title = screen ? screen->findChild<QLabel *>(QStringLiteral("screenTitle")) : nullptr;
    return title ? title->text() : QString();
}

TEST(CommandLine, ScreenArgument) {
    struct Case {
        QStringList args;
        int screen;
    };
    // Numbers beyond the range 0 to 7 are pulled to its nearest end, so 12 gives 7 and -1 gives 0.
    // Text that is no number gives 0 as well, other arguments are skipped, and a single dash does
    // not count as the option.
    const Case cases[] = {
        {{}, 0},
        {{QStringLiteral("--screen=5")}, 5},
        {{QStringLiteral("--screen=12")}, 7},
        {{QStringLiteral("--screen=-1")}, 0},
        {{QStringLiteral("--screen=abc")}, 0},
        {{QStringLiteral("--screen=")}, 0},
        {{QStringLiteral("--screen=3"), QStringLiteral("--verbose"), QStringLiteral("--screen=6")}, 6},
        {{QStringLiteral("--screen=6"), QStringLiteral("--screen=x")}, 0}, // the last one wins, even when bad
        {{QStringLiteral("-screen=4")}, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(initialScreenFrom(c.args), c.screen) << c.args.join(QLatin1Char(' ')).toStdString();
}

TEST(AppShell, InitialScreenSelectsTheWideDestination) {
    struct Case {
        int initial;
        const char *title;
    };
    // The initial number is an index into the rail, so the shell has to be wide for it to show;
    // 1280 pixels make sure of that.
    const Case cases[] = {{5, "Racepacing"}, {7, "Einstellungen"}, {0, "Hallo Ilvana"}};
    for (const auto &c : cases) {
        test::UiFixture f;
        AppShell shell(f.context, c.initial);
        shell.resize(1280, 800);
        shell.show();
        EXPECT_TRUE(shell.isWide());
        EXPECT_EQ(titleOf(shell.currentScreen()), QString::fromUtf8(c.title));
        EXPECT_TRUE(shell.rail()->item(c.initial)->isChecked());
    }
}

TEST(AppShell, LayoutSwitchesAt640AndKeepsEachSelection) {
    test::UiFixture f;
    AppShell shell(f.context, 5);
    // 640 is the smallest wide width and 639 the largest narrow one, so the two sizes pin the
    // limit from both sides.
    shell.resize(640, 700);
    shell.show();
    EXPECT_TRUE(shell.isWide());
    EXPECT_TRUE(shell.rail()->isVisible());
    EXPECT_FALSE(shell.bottomBar()->isVisible());

    shell.resize(639, 700);
    EXPECT_FALSE(shell.isWide());
    EXPECT_TRUE(shell.bottomBar()->isVisible());
    EXPECT_EQ(titleOf(shell.currentScreen()), QStringLiteral("Hallo Ilvana")); // narrow starts on the dashboard
    // Rail and bottom bar keep separate indexes. The rail stays at 5 while the tab moves from the
    // dashboard to 1, and each comes back unchanged when its layout returns: 900 pixels show
    // Racepacing again, 500 show Plan.
    QTest::mouseClick(shell.bottomBar()->item(1), Qt::LeftButton);
    EXPECT_EQ(shell.tabIndex(), 1);
    EXPECT_EQ(titleOf(shell.currentScreen()), QStringLiteral("Plan"));

    shell.resize(900, 700);
    EXPECT_EQ(shell.railIndex(), 5);
    EXPECT_EQ(titleOf(shell.currentScreen()), QStringLiteral("Racepacing"));
    shell.resize(500, 700);
    EXPECT_EQ(shell.tabIndex(), 1);
    EXPECT_EQ(titleOf(shell.currentScreen()), QStringLiteral("Plan"));
}

TEST(AppShell, EachSelectionBuildsTheScreenAnewAndCrossFades) {
    test::UiFixture f;
    AppShell shell(f.context, 0);
    shell.resize(1000, 700);
    shell.show();
    // The old screen outlives the selection while it fades out. The QPointer turns null once it is
    // deleted, so the wait at the end can watch for that without touching a freed widget.
    QPointer<QWidget> first = shell.currentScreen();
    QTest::mouseClick(shell.rail()->item(2), Qt::LeftButton);
    EXPECT_EQ(titleOf(shell.currentScreen()), QStringLiteral("Aktivitäten"));
    EXPECT_NE(shell.currentScreen(), first.data());
    QTest::mouseClick(shell.rail()->item(0), Qt::LeftButton);
    EXPECT_NE(shell.currentScreen(), first.data()); // a fresh Start, not the old one
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 10000));
}

TEST(MoreScreen, RowsOpenPagesWithABackAction) {
    test::UiFixture f;
    MoreScreen more(f.context);
    more.resize(420, 800);
    more.show();
    EXPECT_EQ(titleOf(more.currentPage()), QStringLiteral("Mehr"));
    const QStringList rows{QStringLiteral("Ausrüstung"), QStringLiteral("Vergleich"), QStringLiteral("Racepacing"),
                           QStringLiteral("Einstellungen")};
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // The row is looked up anew in each round, since currentPage() changes as pages open and
        // close. The number in its object name is the same index that open() takes.
        auto *row = more.currentPage()->findChild<QAbstractButton *>(QStringLiteral("moreRow_%1").arg(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text(), rows[i]);
        QTest::mouseClick(row, Qt::LeftButton);
        ASSERT_TRUE(more.isShowingPage());
        auto *pageTitle = more.currentPage()->findChild<QLabel *>(QStringLiteral("pageTitle"));
        ASSERT_NE(pageTitle, nullptr);
        EXPECT_EQ(pageTitle->text(), rows[i]);
        if (i == 0) {
            EXPECT_TRUE(more.currentPage()->findChild<GearScreen *>()) << "the gear screen, not a placeholder";
        }
        if (i == 3) {
            EXPECT_TRUE(more.currentPage()->findChild<SettingsScreen *>()) << "the settings, not a placeholder";
        }
        auto *back = more.currentPage()->findChild<QAbstractButton *>(QStringLiteral("backButton"));
        ASSERT_NE(back, nullptr);
        QTest::mouseClick(back, Qt::LeftButton);
        EXPECT_FALSE(more.isShowingPage());
    }
    // Opened by code this time, and Escape is sent to the MoreScreen itself, so going back must
    // work without the button or focus inside the page.
    more.open(3);
    QTest::keyClick(&more, Qt::Key_Escape);
    EXPECT_FALSE(more.isShowingPage());
}

// One athlete's state with a counted guide; its shells decide on the guide at their first frame.
struct GuideProbe {
    // Each shell from show() refers to this fixture's context, so the probe must outlive its
    // shells. Declaring the probes first in a test ensures that, as locals are destroyed in
    // reverse order.
    test::UiFixture f;
    int opened = 0;

    explicit GuideProbe(bool real) {
        // A stored sport is what makes the profile a real one here; without it the shell treats
        // the state as a demo.
        if (real)
            f.state.userSport.set(QStringLiteral("Laufen"));
        // The callback captures this, so a probe must stay where it was built and not be copied or
        // moved.
        f.context.services.showDataUploadGuide = [this](QWidget *) { ++opened; };
    }
    std::unique_ptr<AppShell> show() {
        auto shell = std::make_unique<AppShell>(f.context, 0);
        shell->resize(1000, 700);
        shell->show();
        // repaint() paints at once instead of queueing, so the guide's delay starts inside show().
        // The order of show() calls is then the order in which the delays run out, which the tests
        // below rely on.
        shell->repaint(); // the first frame, now
        return shell;
    }
};

TEST(AppShell, DataGuideOpensOnceForARealProfileOnly) {
    // A shell that stays quiet is drawn before one that opens its guide: had it
    // started the same delay, it would have run out first.
    GuideProbe demo(false), real(true);
    {
        const auto quiet = demo.show();
        const auto opening = real.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return real.opened == 1; }, 30000));
        EXPECT_EQ(demo.opened, 0);
    }
    // The flag is written only where the guide opened. For the demo it is absent, not false, so
    // the guide can still come once a real profile exists.
    EXPECT_EQ(real.f.store.getBool(QStringLiteral("dataGuideShown")), std::optional(true));
    EXPECT_EQ(demo.f.store.getBool(QStringLiteral("dataGuideShown")), std::nullopt);

    GuideProbe control(true);
    // A second shell on the same store finds the flag. The control starts after it, so once the
    // control's guide has opened, a second one here would have opened too.
    const auto again = real.show();
    const auto controlShell = control.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.opened == 1; }, 30000));
    EXPECT_EQ(real.opened, 1); // never a second time
}

TEST(AppShell, WithoutAGuideToShowNothingIsMarkedAsSeen) {
    GuideProbe noGuide(true), control(true);
    // The service is removed before show(), so the profile qualifies but there is nothing to open.
    // The flag must then stay unwritten, or the guide would be lost for later.
    noGuide.f.context.services.showDataUploadGuide = nullptr;
    const auto quiet = noGuide.show();
    const auto opening = control.show(); // started later, so the quiet shell's delay ran out first
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.opened == 1; }, 30000));
    EXPECT_EQ(noGuide.f.store.getBool(QStringLiteral("dataGuideShown")), std::nullopt);
}

TEST(AppShell, OffersUpdatesWhileItLives) {
    test::UiFixture f;
    int checks = 0;
    int offers = 0;
    f.context.services.checkForUpdate = [&] { ++checks; };
    f.context.services.offerUpdate = [&](QWidget *, const Shared<UpdateInfo> &) { ++offers; };
    {
        AppShell shell(f.context, 0);
        // One check runs on construction alone; the shell is not even shown.
        EXPECT_EQ(checks, 1);
        // The offer is expected directly after set(), with no event loop in between, so the shell
        // has to react to the change synchronously.
        f.state.availableUpdate.set(makeShared<UpdateInfo>(UpdateInfo{7, QStringLiteral("0.9.5"), {}, {}}));
        EXPECT_EQ(offers, 1);
    }
    f.state.availableUpdate.set(makeShared<UpdateInfo>(UpdateInfo{8, QStringLiteral("0.9.6"), {}, {}}));
    EXPECT_EQ(offers, 1); // detached with the shell
}

} // namespace
} // namespace tw::ui

namespace tw::ui {
namespace {

TEST(PageRoute, PushedPageCoversTheWindowAndGoesBack) {
    QWidget window;
    window.setPalette(themePalette(false));
    window.resize(800, 600);
    window.show();
    // Pushing from a nested widget shows that the route looks up the window and covers all of it,
    // not just the widget it was given.
    auto *inside = new QWidget(&window);

    auto *page = new QLabel(QStringLiteral("Detail"));
    // A route deletes itself some time after going back, so it is held in a QPointer and its end
    // is awaited.
    QPointer<PageRoute> route = PageRoute::push(inside, page, QStringLiteral("Dauerlauf locker"));
    EXPECT_EQ(route->geometry(), window.rect());
    EXPECT_EQ(PageRoute::of(page), route.data());
    EXPECT_EQ(route->findChild<QLabel *>(QStringLiteral("pageTitle"))->text(), QStringLiteral("Dauerlauf locker"));
    window.resize(500, 700);
    EXPECT_EQ(route->geometry(), window.rect()); // follows the window

    QTest::mouseClick(route->findChild<QAbstractButton *>(QStringLiteral("backButton")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return route.isNull(); }, 10000));

    // Without a title there is no back button either, which leaves Escape as the way out tested
    // here.
    QPointer<PageRoute> bare = PageRoute::push(&window, new QWidget, std::nullopt);
    EXPECT_EQ(bare->findChild<QAbstractButton *>(QStringLiteral("backButton")), nullptr);
    QTest::keyClick(bare, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bare.isNull(); }, 10000));
}

} // namespace
} // namespace tw::ui
