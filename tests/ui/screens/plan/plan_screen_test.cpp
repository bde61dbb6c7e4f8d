/*
 * Checks the weekly plan screen: seven day rows, a toggle for each day and a note that depends on
 * how many days are chosen. A click on a toggle changes the training days in the state, and the
 * screen rebuilds its rows from there, so the tests compare both ends. Days are numbered from 1
 * for Monday, and the labels are found by names ending in that number. The last tests cover the
 * toggle's change of colour and the room for the day names.
 */
#include "ui/screens/plan/plan_screen.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/day_toggle.h"
#include "widget_fixture.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

// The first visible label of that name, or an empty string if there is none.
QString text(const QWidget &screen, const QString &name) { return test::visibleTexts(screen, name).value(0); }

QStringList titles(const QWidget &screen) {
    QStringList out;
    for (int day = 1; day <= 7; ++day)
        out << text(screen, QStringLiteral("dayTitle_%1").arg(day));
    return out;
}

// Counts the detail labels that exist, hidden ones included: each comparison with nullptr adds 1
// or 0. A rest day has to have no such label at all, not just an empty one.
int detailLines(const QWidget &screen) {
    int n = 0;
    for (int day = 1; day <= 7; ++day)
        n += screen.findChild<QLabel *>(QStringLiteral("dayDetail_%1").arg(day)) != nullptr;
    return n;
}

// The wording changes with the count: none, one and two days each have their own note, three and
// four share one, and so do five and seven.
TEST(PlanNote, ByNumberOfDays) {
    EXPECT_EQ(planNote(0), QStringLiteral("Keine Trainingstage gewählt — wähle mindestens zwei Tage."));
    EXPECT_EQ(planNote(1), QStringLiteral("Bei 1 Tag setzt TIDEWREN auf Konsistenz statt Intensität: Grundlage und "
                                          "eine lange Einheit, keine harten Intervalle."));
    EXPECT_TRUE(planNote(2).startsWith(QStringLiteral("Bei 2 Tagen")));
    for (int n : {3, 4})
        EXPECT_EQ(planNote(n), QStringLiteral("Solide Basis: eine Qualitätseinheit, eine lange Einheit, Rest Grundlage."));
    for (int n : {5, 7})
        EXPECT_TRUE(planNote(n).startsWith(QStringLiteral("Volles Programm")));
}

TEST(PlanScreen, TogglesFollowTheTrainingDaysAndTodayIsMarked) {
    test::UiFixture f; // Wednesday, ilvana: 2, 3, 4, 5, 7
    PlanScreen screen(f.context);
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(screen.toggle(day)->isSelected(), QList<int>({2, 3, 4, 5, 7}).contains(day)) << day;
    // Shown in their state at once: nothing fades in on a visit.
    const auto animations = screen.findChildren<QAbstractAnimation *>();
    EXPECT_TRUE(std::none_of(animations.begin(), animations.end(),
                             [](auto *a) { return a->state() == QAbstractAnimation::Running; }));
    EXPECT_EQ(text(screen, QStringLiteral("planNote")), planNote(5));
    EXPECT_EQ(text(screen, QStringLiteral("dayName_3")), QStringLiteral("Mittwoch · heute"));
    EXPECT_EQ(text(screen, QStringLiteral("dayName_1")), QStringLiteral("Montag"));
    EXPECT_EQ(detailLines(screen), 5); // the two rest days have none
}

TEST(PlanScreen, ToggleRoundTripRestoresTheWeekAndIsStored) {
    test::UiFixture f;
    PlanScreen screen(f.context);
    screen.resize(700, 1200);
    screen.show();
    // The titles before any change. Adding Monday has to alter the week, and taking it away again
    // has to give back exactly these.
    const QStringList before = titles(screen);

    QTest::mouseClick(screen.toggle(1), Qt::LeftButton);
    EXPECT_TRUE(f.state.trainingDays.get()->contains(1));
    EXPECT_TRUE(screen.toggle(1)->isSelected());
    EXPECT_NE(titles(screen), before);
    EXPECT_EQ(text(screen, QStringLiteral("planNote")), planNote(6));

    QTest::mouseClick(screen.toggle(1), Qt::LeftButton);
    EXPECT_FALSE(f.state.trainingDays.get()->contains(1));
    EXPECT_EQ(titles(screen), before);
}

TEST(PlanScreen, NoTrainingDaysLeavesAWeekOfRest) {
    test::UiFixture f;
    PlanScreen screen(f.context);
    // The five training days the fixture starts with, each switched off by one click.
    for (int day : {2, 3, 4, 5, 7})
        QTest::mouseClick(screen.toggle(day), Qt::LeftButton);
    EXPECT_TRUE(f.state.trainingDays.get()->isEmpty());
    EXPECT_EQ(titles(screen), QStringList(7, QStringLiteral("Ruhe")));
    EXPECT_EQ(detailLines(screen), 0);
    EXPECT_EQ(text(screen, QStringLiteral("planNote")), planNote(0));
}

TEST(PlanScreen, ADayMarkedDoneShowsWithoutDetail) {
    test::UiFixture f;
    PlanScreen screen(f.context);
    // Makes sure there is a detail label to begin with; otherwise its absence at the end would
    // prove nothing.
    ASSERT_FALSE(text(screen, QStringLiteral("dayDetail_3")).isEmpty());
    // Replaces the whole map while the screen is up, so the row has to follow the state by itself.
    // The entry has a detail text, "50 min", but its type is rest, and the row shows only the
    // title.
    f.state.planOverrides.set(makeShared<QMap<int, PlannedDay>>(QMap<int, PlannedDay>{
        {3, PlannedDay{3, QStringLiteral("Erledigt: Intervalle"), QStringLiteral("50 min"), WorkoutType::rest}}}));
    EXPECT_EQ(text(screen, QStringLiteral("dayTitle_3")), QStringLiteral("Erledigt: Intervalle"));
    EXPECT_EQ(screen.findChild<QLabel *>(QStringLiteral("dayDetail_3")), nullptr);
}

TEST(DayToggle, EasesBetweenItsTwoLooks) {
    DayToggle toggle(QStringLiteral("Mo"), false);
    toggle.setPalette(themePalette(false));
    toggle.resize(44, 40);
    toggle.show();
    const Tokens &t = Tokens::light();
    // The point lies near the left edge of the 44 px wide toggle, clear of the letters, so it
    // shows the fill alone. A distance of 0 asks for the exact colour.
    EXPECT_EQ(test::distance(toggle.grab().toImage().pixel(6, 20), t.paper), 0); // off: no fill
    toggle.setSelected(true);
    // The fill changes gradually; a picture taken at once would catch a colour in between.
    ASSERT_TRUE(test::waitForAnimations(toggle));
    EXPECT_EQ(test::distance(toggle.grab().toImage().pixel(6, 20), t.ink), 0);
}

// Every day's name fits its width, the longest too: "Donnerstag · heute" on a Thursday, wide and narrow.
TEST(PlanScreen, DayNamesFitTheirWidth) {
    for (const int width : {900, 420}) {
        SCOPED_TRACE(width);
        test::UiFixture f;
        // Set before the screen is built, so that the longest day name also carries the "heute"
        // mark.
        f.clock.set(QDateTime(QDate(2026, 12, 17), QTime(7, 30))); // a Thursday
        PlanScreen screen(f.context);
        screen.resize(width, 1400);
        screen.show();
        // The labels get their final width only once the window is shown and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
        QCoreApplication::processEvents();
        for (int day = 1; day <= 7; ++day) {
            const QList<QLabel *> labels = test::visibleNamed(screen, QStringLiteral("dayName_%1").arg(day));
            ASSERT_EQ(labels.size(), 1) << day;
            const QLabel *label = labels.first();
            // The text's own width against the room inside the label: if it were larger, the name
            // would be cut off.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                << label->text().toStdString();
        }
        EXPECT_EQ(text(screen, QStringLiteral("dayName_4")), QStringLiteral("Donnerstag · heute"));
    }
}

} // namespace
} // namespace tw::ui
