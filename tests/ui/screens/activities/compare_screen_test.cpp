#include "ui/screens/activities/compare_screen.h"
#include "ui/screens/screen_factory.h"
#include "widget_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

using namespace Qt::StringLiterals;

QStringList texts(const QWidget &root, const char *name) {
    return test::visibleTexts(root, QLatin1String(name));
}

QString text(const QWidget &root, const char *name) { return texts(root, name).value(0); }

QComboBox *picker(const QWidget &screen, const char *name) {
    return screen.findChild<QComboBox *>(QLatin1String(name));
}

// Chooses an entry the way a person does with the keyboard: focus, then arrows.
void choose(QWidget &screen, const char *name, int index) {
    QComboBox *box = picker(screen, name);
    ASSERT_NE(box, nullptr);
    while (box->currentIndex() != index) {
        QTest::keyClick(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        box = picker(screen, name); // the screen is rebuilt after every choice
        ASSERT_NE(box, nullptr);
    }
}

QString verdictFor(const char *unit) {
    return QStringLiteral("Einheit %1 lief bei niedrigerer Herzfrequenz — bei ähnlicher Belastung ein gutes Zeichen "
                          "für deine aerobe Entwicklung.")
        .arg(QLatin1String(unit));
}

TEST(CompareScreen, OffersThePersonasRunsNewestFirst) {
    // Only the runs, in the persona's order: every third of ilvana's activities, every other of joris's.
    const struct {
        DemoProfile profile;
        int runs;
        QStringList newest;
    } cases[] = {
        {DemoProfile::ilvana, 10,
         {u"Dauerlauf locker · Laufen · gestern"_s, u"Dauerlauf locker · Laufen · vor 8 Tagen"_s,
          u"Long Run · Laufen · vor 15 Tagen"_s, u"Schwellenlauf 3 × 10 min · Laufen · vor 22 Tagen"_s}},
        {DemoProfile::joris, 14,
         {u"Dauerlauf locker · Laufen · gestern"_s, u"Long Run · Laufen · vor 5 Tagen"_s,
          u"Dauerlauf locker · Laufen · vor 10 Tagen"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(demoProfileName(c.profile).toStdString());
        test::UiFixture f;
        f.state.demoProfile.set(c.profile);
        CompareScreen screen(f.context);
        QComboBox *a = picker(screen, "pickerA");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->count(), c.runs);
        for (int i = 0; i < c.newest.size(); ++i)
            EXPECT_EQ(a->itemText(i), c.newest[i]);
    }
}

TEST(CompareScreen, StartsWithTheNewestAgainstTheFifthNewest) {
    test::UiFixture f;
    CompareScreen screen(f.context);
    EXPECT_EQ(picker(screen, "pickerA")->currentIndex(), 0);
    EXPECT_EQ(picker(screen, "pickerB")->currentIndex(), 4);

    // ilvana's newest run: 8 km easy at 333 s/km, 44 min, so 5:30 /km shown, 138 bpm, load 42.
    // The fifth newest: 10 km at 329 s/km, 55 min, again 5:30 /km, 142 bpm, load 46.
    EXPECT_EQ(texts(screen, "deltaLabel"),
              (QStringList{u"DISTANZ"_s, u"DAUER"_s, u"Ø PACE"_s, u"Ø HERZFREQUENZ"_s, u"TRAININGSLAST"_s}));
    EXPECT_EQ(texts(screen, "deltaA"), (QStringList{u"8.0 km"_s, u"44 min"_s, u"5:30 /km"_s, u"138 bpm"_s, u"42"_s}));
    EXPECT_EQ(texts(screen, "deltaB"), (QStringList{u"10.0 km"_s, u"55 min"_s, u"5:30 /km"_s, u"142 bpm"_s, u"46"_s}));
    EXPECT_EQ(text(screen, "compareVerdict"), verdictFor("A"));
}

TEST(CompareScreen, SentenceNamesTheRunWithTheLowerHeartRate) {
    const QList<DemoActivity> runs = compareCandidates(DemoProfile::ilvana);
    // The newest run has the lower rate of the two newest.
    ASSERT_LT(runs[0].avgHr, runs[1].avgHr);
    const struct {
        int a, b;
        const char *lower;
    } cases[] = {{1, 0, "B"}, {0, 1, "A"}, {3, 3, "A"}}; // equal rates count for A
    for (const auto &c : cases) {
        SCOPED_TRACE(c.a * 10 + c.b);
        test::UiFixture f;
        CompareScreen screen(f.context);
        choose(screen, "pickerA", c.a);
        choose(screen, "pickerB", c.b);
        EXPECT_EQ(text(screen, "compareVerdict"), verdictFor(c.lower));
        if (c.a == c.b) {
            EXPECT_EQ(texts(screen, "deltaA"), texts(screen, "deltaB"));
        }
    }
}

TEST(CompareScreen, SubtitleSaysWhenOwnDuelsFollow) {
    test::UiFixture f;
    {
        CompareScreen demo(f.context);
        EXPECT_EQ(text(demo, "compareSubtitle"), QStringLiteral("Zwei Einheiten im direkten Duell · Beispieldaten"));
    }
    f.state.userSport.set(QStringLiteral("Laufen"));
    CompareScreen real(f.context);
    EXPECT_EQ(text(real, "compareSubtitle"),
              QStringLiteral("Zwei Einheiten im direkten Duell · Beispieldaten — deine eigenen Duelle folgen mit "
                             "deiner Historie"));
    EXPECT_EQ(picker(real, "pickerA")->count(), 10); // still the persona's runs
}

TEST(CompareScreen, FollowsAPersonaChangeAndKeepsTheChoiceInRange) {
    test::UiFixture f;
    f.state.demoProfile.set(DemoProfile::joris);
    CompareScreen screen(f.context);
    choose(screen, "pickerA", 13);
    f.state.demoProfile.set(DemoProfile::ilvana);
    EXPECT_EQ(picker(screen, "pickerA")->count(), 10);
    EXPECT_EQ(picker(screen, "pickerA")->currentIndex(), 9); // clamped to the last run
}

TEST(CompareScreen, IsTheCompareDestination) {
    test::UiFixture f;
    std::unique_ptr<QWidget> screen(createScreen(ScreenId::compare, f.context));
    EXPECT_NE(qobject_cast<CompareScreen *>(screen.get()), nullptr);
}

} // namespace
} // namespace tw::ui
