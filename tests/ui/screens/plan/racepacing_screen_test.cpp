/*
 * Checks which race plan the pacing screen shows and the figures in it. The plan is the duathlon
 * of one demo persona, a marathon example, or a personal one worked out from the bests in real
 * recordings. For the personal plan the expected texts are recomputed from the same files:
 * fastest() finds the best, riegel() projects it to the race distance and timeAndPace() formats
 * it. Several tests change the state after the screen is built, since the rows must follow without
 * a new screen.
 */
#include "real_catalogue.h"
#include "ui/screens/plan/racepacing_screen.h"
#include "ui/widgets/cards.h"
#include "widget_fixture.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace tw::ui {
namespace {

QStringList rowLabels(const QWidget &screen) { return test::visibleTexts(screen, QStringLiteral("infoRowLabel")); }

// Turns narrow UTF-8 literals into a QStringList, so that expected labels can be written as a
// plain list.
QStringList texts(std::initializer_list<const char *> items) {
    QStringList out;
    for (const char *item : items)
        out << QString::fromUtf8(item);
    return out;
}

QString subtitle(const QWidget &screen) { return test::visibleText(screen, QStringLiteral("racepacingSubtitle")); }

// The persona alone selects this plan; no sport, goal or recording is set. "RAD" and "LAUF 2" each
// occur twice, so values have to be picked by index and not by label.
TEST(RacepacingScreen, DuathlonPlanForJoris) {
    test::UiFixture f;
    f.state.demoProfile.set(DemoProfile::joris);
    RacepacingScreen screen(f.context);
    EXPECT_EQ(subtitle(screen), QStringLiteral("Duathlon Standard (10 km Lauf · 40 km Rad · 5 km Lauf)"));
    EXPECT_EQ(rowLabels(screen),
              texts({"SICHER", "REALISTISCH", "OPTIMISTISCH", "LAUF 1", "RAD", "LAUF 2", "WECHSEL", "VORHER", "RAD",
                     "LAUF 2"}));
    const QStringList values = test::visibleTexts(screen, QStringLiteral("infoRowValue"));
    ASSERT_EQ(values.size(), 10);
    EXPECT_TRUE(values[3].contains(QStringLiteral("„Ich könnte schneller.“ Genau richtig."))) << values[3].toStdString();
    // The first row of each card has no line above it.
    const auto rows = screen.findChildren<InfoRow *>();
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](InfoRow *r) { return r->isFirst(); }), 3);
}

TEST(RacepacingScreen, MarathonExampleForEveryoneElseWithTheRemarkForARealProfile) {
    test::UiFixture f;
    f.state.userSport.set(QStringLiteral("Rennrad"));
    RacepacingScreen screen(f.context);
    EXPECT_EQ(subtitle(screen), QStringLiteral("Marathon (42,195 km) · Beispiel-Szenario — dein persönliches Pacing "
                                               "entsteht aus deinen Bestzeiten"));
    EXPECT_EQ(rowLabels(screen).mid(3, 3), texts({"START", "MITTE", "AB KM 30"}));

    f.state.demoProfile.set(DemoProfile::joris); // follows the persona while shown
    EXPECT_TRUE(subtitle(screen).startsWith(QStringLiteral("Duathlon Standard")));
    EXPECT_EQ(rowLabels(screen).size(), 10);
}

using namespace Qt::StringLiterals;

// Runs parallel to rowLabels(): index 3 here is the value of the label at index 3 there. A row
// added or removed shifts every later index in the tests.
QStringList rowValues(const QWidget &screen) { return test::visibleTexts(screen, u"infoRowValue"_s); }

// Three real runs: of 9.0 and 6.7 km, each with a 1 km and a 5 km best, and of 4.8 km with a 1 km best.
const QStringList longRuns{u"fit/activity-small-fenix2-run.fit"_s, u"fit/developer-types-sample.fit"_s,
                           u"fit/2013-02-06-12-11-14.fit"_s};

// The fastest time over a kept distance among the files (0 = 1 km, 1 = 5 km).
int fastest(const QStringList &files, std::size_t distance) {
    // Files without a best at that distance are skipped. If none has one, INT_MAX comes back and
    // would be projected like a real time, so callers must pass at least one suitable file.
    int best = INT_MAX;
    for (const QString &file : files)
        if (const auto seconds = test::realActivity(file).bests.seconds[distance])
            best = std::min(best, *seconds);
    return best;
}

// Riegel's formula: time grows with the distance ratio to the power 1.06, so doubling the distance
// costs slightly more than double the time. 1500 s over 5 km gives 1500 × 2^1.06, or 3127 s over
// 10 km.
int riegel(int seconds, double from, double to) {
    return static_cast<int>(std::llround(seconds * std::pow(to / from, 1.06)));
}

// "52:07" or "1:02:07", then the pace: "52:07 — 5:13 /km".
QString timeAndPace(int seconds, double metres) {
    // 3727 s gives the tail "02:07" and, being over an hour, "1:02:07". Below an hour one leading
    // zero is dropped, so 313 s reads "5:13" and 45 s "0:45".
    const auto clock = [](int s) {
        const QString tail = u"%1:%2"_s.arg(s / 60 % 60, 2, 10, QChar(u'0')).arg(s % 60, 2, 10, QChar(u'0'));
        return s >= 3600 ? u"%1:%2"_s.arg(s / 3600).arg(tail) : tail.startsWith(u'0') ? tail.mid(1) : tail;
    };
    // The pace is rounded to whole seconds per kilometre: 3127 s over 10000 m is 312.7, shown as
    // 5:13.
    return clock(seconds) + u" — "_s + clock(static_cast<int>(std::lround(seconds * 1000.0 / metres))) + u" /km"_s;
}

// A runner with a goal, a supplement stock and published recordings, all set before a test builds
// its screen. Passing an empty file list gives the same athlete without any bests.
struct OwnPacing : test::UiFixture {
    explicit OwnPacing(const QString &goal, const QStringList &files = longRuns) {
        state.userSport.set(u"Laufen"_s);
        state.userGoal.set(goal);
        state.supplementStock.set(makeShared<QStringList>(QStringList{u"Gels"_s, u"Proteinpulver"_s}));
        test::publishRealFiles(state, files);
    }
};

TEST(RacepacingScreen, ScenariosRulesAndFuellingFromTheAthletesBests) {
    OwnPacing f(u"10 km"_s);
    f.state.userGoalTime.set(u"50:00"_s);
    RacepacingScreen screen(f.context);
    EXPECT_EQ(subtitle(screen), u"10 km · dein persönliches Pacing aus deinen Bestzeiten"_s);
    EXPECT_EQ(rowLabels(screen),
              texts({"SICHER", "REALISTISCH", "AMBITIONIERT", "DEINE ZIELZEIT", "GRUNDLAGE", "START", "MITTE",
                     "AB KM 6,7", "VORHER", "IM RENNEN", "NACHHER"}));
    // The projection starts from the 5 km best although a 1 km best exists too. With a realistic
    // 3127 s, the cautious scenario is 4 % slower at 3252 s and the ambitious one 3 % faster at
    // 3033 s.
    const int fiveK = fastest(longRuns, 1);
    const int realistic = riegel(fiveK, 5000, 10000);
    const QStringList values = rowValues(screen);
    ASSERT_EQ(values.size(), 11);
    EXPECT_EQ(values[0], timeAndPace(static_cast<int>(std::lround(realistic * 1.04)), 10000));
    EXPECT_EQ(values[1], timeAndPace(realistic, 10000));
    EXPECT_EQ(values[2], timeAndPace(static_cast<int>(std::lround(realistic * 0.97)), 10000));
    // The athlete's own goal time is shown as entered, with no pace added. Its row exists because
    // the goal time is set, and it moves "GRUNDLAGE" from index 3 to 4.
    EXPECT_EQ(values[3], u"50:00"_s);
    EXPECT_TRUE(values[4].startsWith(u"Bestzeit 5 km: "_s)) << values[4].toStdString();
    // The first third at the realistic pace.
    const QString pace = timeAndPace(realistic, 10000).section(u" — "_s, 1);
    EXPECT_TRUE(values[5].startsWith(u"Bis km 3,3 mit "_s + pace)) << values[5].toStdString();
    // About 50 minutes: water only, the protein after.
    EXPECT_EQ(values.mid(8), (QStringList{u"60 g Kohlenhydrate, 2 h davor"_s, u"Nur Wasser — Einheit unter 75 min"_s,
                                          u"30 g Protein innerhalb der ersten Stunde"_s}));
    EXPECT_TRUE(test::visibleNamed(screen, u"racepacingUnlock"_s).isEmpty());

    // A marathon lasts past 75 minutes: the gels in the stock.
    f.state.userGoal.set(u"Marathon (42,195 km)"_s);
    EXPECT_EQ(rowValues(screen)[9], u"1 Gel alle 30 min — einfachste Lösung, aber teurer als Pulver"_s);
    // The last section starts at two thirds of the distance: 42.195 km gives 28.1, just as 10 km
    // gave 6.7 above.
    EXPECT_EQ(rowLabels(screen)[7], u"AB KM 28,1"_s);
}

// Both cases fall back to the marathon example, but only the running goal without run bests names
// a run to do. The cycling goal gets no such line, even with good runs in the catalogue.
TEST(RacepacingScreen, WithoutAUsableBestTheExampleStaysAndNamesTheRunThatUnlocksIt) {
    struct Case {
        const char *name;
        QString goal;
        QStringList files;
        QString unlock; // empty: no line
    } cases[] = {
        {"only rides", u"Marathon (42,195 km)"_s,
         {u"fit/2015-10-13-08-43-15.fit"_s, u"fit/sample-activity-indoor-trainer.fit"_s},
         u"Lauf einmal 5 km am Stück, dann rechnet TIDEWREN dein Pacing aus."_s},
        {"a cycling goal", u"Granfondo (150+ km)"_s, longRuns, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OwnPacing f(c.goal, c.files);
        RacepacingScreen screen(f.context);
        EXPECT_TRUE(subtitle(screen).startsWith(u"Marathon (42,195 km) · Beispiel-Szenario"_s));
        EXPECT_EQ(rowLabels(screen).mid(0, 3), texts({"SICHER", "REALISTISCH", "OPTIMISTISCH"}));
        const QStringList unlock = test::visibleTexts(screen, u"racepacingUnlock"_s);
        // An empty text in the case means no label at all, so it is compared with an empty list
        // and not with a list holding an empty string.
        EXPECT_EQ(unlock, c.unlock.isEmpty() ? QStringList() : QStringList{c.unlock});
    }

    // The unlocking run arrives: the plan becomes personal while the screen is shown.
    OwnPacing f(u"10 km"_s, {});
    RacepacingScreen screen(f.context);
    EXPECT_EQ(test::visibleTexts(screen, u"racepacingUnlock"_s).size(), 1);
    // Published after the screen was built, so the rows must be rebuilt from the state change.
    // "AMBITIONIERT" in third place marks the personal plan, where the example says
    // "OPTIMISTISCH".
    test::publishRealFiles(f.state, longRuns);
    EXPECT_EQ(rowLabels(screen)[2], u"AMBITIONIERT"_s);
    EXPECT_TRUE(test::visibleNamed(screen, u"racepacingUnlock"_s).isEmpty());
}

// "RAD" appears three times, and each has another meaning: index 4 says that the values are still
// examples, 6 is the pacing and 10 the fuelling.
TEST(RacepacingScreen, MultisportGoalsPlanTheRunLegsAndSayTheOtherLegsAreTheExample) {
    OwnPacing f(u"Duathlon Standard (10 km Lauf · 40 km Rad · 5 km Lauf)"_s);
    RacepacingScreen screen(f.context);
    EXPECT_EQ(rowLabels(screen), texts({"SICHER", "REALISTISCH", "AMBITIONIERT", "GRUNDLAGE", "RAD", "LAUF 1", "RAD",
                                        "LAUF 2", "WECHSEL", "VORHER", "RAD", "LAUF 2"}));
    const QStringList values = rowValues(screen);
    // Leg 1 from the 5 km best, leg 2 (5 km) from the 1 km best.
    const int leg1 = riegel(fastest(longRuns, 1), 5000, 10000);
    // The second leg uses the shorter best, so its factor is 5^1.06, about 5.51: a 240 s kilometre
    // gives roughly 1322 s for 5 km.
    const int leg2 = riegel(fastest(longRuns, 0), 1000, 5000);
    // Rearranges the shared format for one leg: "52:07 — 5:13 /km" becomes "Lauf 1 52:07 (5:13
    // /km)".
    const auto leg = [](const char *name, int seconds, double metres) {
        const QString shown = timeAndPace(seconds, metres);
        return u"%1 %2 (%3)"_s.arg(QLatin1String(name), shown.section(u" — "_s, 0, 0), shown.section(u" — "_s, 1));
    };
    EXPECT_EQ(values[1], leg("Lauf 1", leg1, 10000) + u" · "_s + leg("Lauf 2", leg2, 5000));
    EXPECT_EQ(values[4], u"Noch Beispielwerte — TIDEWREN rechnet sie, sobald es Daten dafür gibt."_s);
    EXPECT_EQ(values[6], u"Konstant bei 78–82 % FTP. Nicht im ersten Drittel verheizen."_s);
    // The opening section is a third of the leg, so 5 km gives km 1.7.
    EXPECT_TRUE(values[7].startsWith(u"Erste 2 min ruhig antreten, dann bis km 1,7"_s)) << values[7].toStdString();
    EXPECT_EQ(values[10], u"750 ml Mix: 60 g Malto + 30 g Fructose — reicht für die 40 km."_s);
}

// No sport is set, so neither the 10 km goal nor the published bests may change the plan. The
// subtitle also lacks the "Beispiel-Szenario" remark that a profile with a sport gets.
TEST(RacepacingScreen, DemoModeKeepsTheExampleWhateverTheCatalogueHolds) {
    test::UiFixture f;
    f.state.userGoal.set(u"10 km"_s);
    test::publishRealFiles(f.state, longRuns);
    RacepacingScreen screen(f.context);
    EXPECT_EQ(subtitle(screen), u"Marathon (42,195 km)"_s);
    EXPECT_EQ(rowLabels(screen)[2], u"OPTIMISTISCH"_s);
}

} // namespace
} // namespace tw::ui
