#include "real_catalogue.h"
#include "ui/screens/activities/compare_screen.h"
#include "ui/screens/screen_factory.h"
#include "ui/widgets/segmented_toggle.h"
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
    EXPECT_EQ(texts(screen, "deltaA"), (QStringList{u"8,0 km"_s, u"44 min"_s, u"5:30 /km"_s, u"138 bpm"_s, u"42"_s}));
    EXPECT_EQ(texts(screen, "deltaB"), (QStringList{u"10,0 km"_s, u"55 min"_s, u"5:30 /km"_s, u"142 bpm"_s, u"46"_s}));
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

// Four real runs; the rides come in where a test asks for them.
struct OwnDuels : test::UiFixture {
    OwnDuels() {
        state.userSport.set(u"Laufen"_s);
        publishRealFiles(runs);
    }
    // The newest of them started yesterday by the screen's clock.
    void publishRealFiles(const QStringList &names) {
        test::publishRealFiles(state, names);
        clock.set(state.importedActivities.get()->first().startedAt.addDays(1));
    }
    const QStringList runs{u"fit/compressed-speed-distance.fit"_s, // 1990, 10.25 km, 170 bpm
                           u"tcx/test.tcx"_s,                      // 2012, 4.69 km, 156 bpm
                           u"fit/2013-02-06-12-11-14.fit"_s,       // 2013, 4.84 km, 147 bpm
                           u"fit/activity-small-fenix2-run.fit"_s}; // 15.08.2015, 9.01 km, 154 bpm
    const QStringList rides{u"fit/sample-activity-indoor-trainer.fit"_s, // 2011, no distance, 148 bpm
                            u"fit/2015-10-13-08-43-15.fit"_s};           // 13.10.2015, 11.54 km
};

QString dated(const char *file) {
    return test::realActivity(QString::fromUtf8(file)).startedAt.date().toString(u"dd.MM.yyyy"_s);
}

TEST(CompareScreen, OwnRunsNewestFirstWithTheMostSimilarEarlierOneAsB) {
    OwnDuels f;
    CompareScreen screen(f.context);
    EXPECT_EQ(text(screen, "compareSubtitle"), u"Zwei Einheiten im direkten Duell"_s);
    QComboBox *a = picker(screen, "pickerA");
    ASSERT_NE(a, nullptr);
    const QStringList entries{u"Lauf (Import) · Laufen · gestern"_s,
                              u"Lauf (Import) · Laufen · "_s + dated("fit/2013-02-06-12-11-14.fit"),
                              u"Lauf (Import) · Laufen · "_s + dated("tcx/test.tcx"),
                              u"Lauf (Import) · Laufen · "_s + dated("fit/compressed-speed-distance.fit")};
    ASSERT_EQ(a->count(), entries.size());
    for (int i = 0; i < a->count(); ++i)
        EXPECT_EQ(a->itemText(i), entries[i]);
    // 9.01 km against 10.25 km from 1990: the runs of 2012 and 2013 are nearer in time but far shorter.
    EXPECT_EQ(a->currentIndex(), 0);
    EXPECT_EQ(picker(screen, "pickerB")->currentIndex(), 3);
    EXPECT_EQ(texts(screen, "deltaLabel"),
              (QStringList{u"DISTANZ"_s, u"DAUER"_s, u"Ø PACE"_s, u"Ø HERZFREQUENZ"_s, u"TRAININGSLAST"_s}));
    EXPECT_EQ(texts(screen, "deltaA").mid(0, 2), (QStringList{u"9,0 km"_s, u"47 min"_s}));
    EXPECT_EQ(texts(screen, "deltaB").mid(0, 2), (QStringList{u"10,2 km"_s, u"63 min"_s}));
    // The Fenix run's session has no average heart rate; its records have one.
    EXPECT_EQ(texts(screen, "deltaA")[3], u"154 bpm"_s);
    EXPECT_EQ(texts(screen, "deltaB")[3], u"170 bpm"_s);
    EXPECT_EQ(text(screen, "compareVerdict"), verdictFor("A"));

    // Two runs that both have one: the 2013 run at 147 bpm beats the TCX run at 156.
    choose(screen, "pickerA", 2);
    choose(screen, "pickerB", 1);
    EXPECT_EQ(text(screen, "compareVerdict"), verdictFor("B"));
    // The same run on both sides: neither ran lower.
    choose(screen, "pickerA", 1);
    EXPECT_TRUE(texts(screen, "compareVerdict").isEmpty());
}

TEST(CompareScreen, ASportChoiceAmongSportsWithTwoAndRidesInKilometresPerHour) {
    OwnDuels f;
    f.publishRealFiles(f.runs + f.rides);
    CompareScreen screen(f.context);
    screen.resize(800, 900);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    const auto toggles = test::visibleNamed<SegmentedToggle>(screen, u"compareSport"_s);
    ASSERT_EQ(toggles.size(), 1);
    EXPECT_EQ(toggles[0]->labels(), (QStringList{u"Laufen"_s, u"Rad"_s}));
    EXPECT_EQ(toggles[0]->chosenLabel(), u"Rad"_s); // the sport of the newest activity

    QComboBox *a = picker(screen, "pickerA");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->count(), 2);
    EXPECT_EQ(a->itemText(0), u"Radfahrt (Import) · Rad · gestern"_s);
    EXPECT_EQ(picker(screen, "pickerB")->currentIndex(), 1);
    EXPECT_EQ(texts(screen, "deltaLabel")[2], u"Ø TEMPO"_s);
    // 11.54 km in 26 minutes; the trainer ride has no distance and so no speed. Only the trainer
    // ride has a heart rate: no verdict about it.
    EXPECT_EQ(texts(screen, "deltaA")[2], u"26,6 km/h"_s);
    EXPECT_EQ(texts(screen, "deltaB")[2], u"—"_s);
    EXPECT_TRUE(texts(screen, "compareVerdict").isEmpty());

    QTest::mouseClick(toggles[0], Qt::LeftButton, {}, toggles[0]->partRect(0).center());
    EXPECT_EQ(picker(screen, "pickerA")->count(), 4);
    EXPECT_EQ(picker(screen, "pickerA")->itemText(0), u"Lauf (Import) · Laufen · "_s + dated("fit/activity-small-fenix2-run.fit"));
    EXPECT_EQ(texts(screen, "deltaLabel")[2], u"Ø PACE"_s);

    // With one ride left there is no choice to make.
    f.publishRealFiles(f.runs + f.rides.mid(0, 1));
    EXPECT_TRUE(test::visibleNamed<SegmentedToggle>(screen, u"compareSport"_s).isEmpty());
    EXPECT_EQ(picker(screen, "pickerA")->count(), 4);
    EXPECT_EQ(texts(screen, "deltaLabel")[2], u"Ø PACE"_s);
}

TEST(CompareScreen, FewerThanTwoOwnActivitiesOfASportAndDemoModeKeepThePersonasRuns) {
    struct Case {
        const char *name;
        bool real;
        QStringList files;
        QString subtitle;
    } cases[] = {
        {"one run and one ride", true, {u"tcx/test.tcx"_s, u"fit/2015-10-13-08-43-15.fit"_s},
         u"Zwei Einheiten im direkten Duell · Beispieldaten — deine eigenen Duelle folgen mit deiner Historie"_s},
        {"demo mode", false, {u"tcx/test.tcx"_s, u"fit/2013-02-06-12-11-14.fit"_s},
         u"Zwei Einheiten im direkten Duell · Beispieldaten"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::UiFixture f;
        if (c.real)
            f.state.userSport.set(u"Laufen"_s);
        test::publishRealFiles(f.state, c.files);
        CompareScreen screen(f.context);
        EXPECT_EQ(text(screen, "compareSubtitle"), c.subtitle);
        EXPECT_EQ(picker(screen, "pickerA")->count(), 10); // ilvana's runs
        EXPECT_EQ(picker(screen, "pickerA")->itemText(0), u"Dauerlauf locker · Laufen · gestern"_s);
        EXPECT_TRUE(test::visibleNamed<SegmentedToggle>(screen, u"compareSport"_s).isEmpty());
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
