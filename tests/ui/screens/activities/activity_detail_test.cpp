/*
 * Builds the detail screen from one sample run and checks what a person would see on it. The tests
 * alter a copy of that run, pair it with a heart rate series and hand both to the screen, then
 * read labels by object name and other widgets by type. Two go further: one samples pixels of the
 * rendered bars, another calls the section calculation without a screen. The fixture must be
 * declared before the screen, which takes its context, so that it is also destroyed after it.
 */
#include "ui/screens/activities/activity_detail_screen.h"
#include "ui/screens/activities/split_row.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/hr_chart.h"
#include "ui/widgets/sport_badge.h"
#include "widget_fixture.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

using namespace Qt::StringLiterals;

// ilvana's newest activity.
DemoActivity easyRun() {
    // The numbers are tied to expected texts below: one day ago reads "gestern", and 44 min over
    // 8.0 km is 2640 s / 8 = 330 s, shown as 5:30 /km.
    return {1, QStringLiteral("laufen"), QStringLiteral("Dauerlauf locker"), 8.0, 44, 138, 42,
            QStringLiteral("HF bei gleicher Pace 3 Schläge unter Vormonat. Grundlage wächst.")};
}

QStringList texts(const QWidget &root, const char *name) {
    return test::visibleTexts(root, QLatin1String(name));
}

QString text(const QWidget &root, const char *name) { return test::visibleText(root, QLatin1String(name)); }

TEST(ActivityDetail, HeaderAndNumbersOfTheActivity) {
    test::UiFixture f;
    // The empty braces are the heart rate series. With the recorded flag untouched, the screen
    // still draws a chart and sections.
    ActivityDetailScreen screen(f.context, {easyRun(), {}});
    EXPECT_EQ(text(screen, "detailSportLine"), QStringLiteral("Laufen · gestern"));
    EXPECT_EQ(text(screen, "detailTitle"), QStringLiteral("Dauerlauf locker"));
    EXPECT_EQ(texts(screen, "numberValue"),
              (QStringList{u"8,0"_s, u"44 min"_s, u"5:30 /km"_s, u"138"_s, u"42"_s}));
    EXPECT_EQ(texts(screen, "numberLabel"),
              (QStringList{u"Kilometer"_s, u"Dauer"_s, u"Ø Tempo"_s, u"Ø Puls"_s, u"Last"_s}));
}

// The key "klettern" stands for one the screen doesn't know: it gets both the label and the icon
// of running.
TEST(ActivityDetail, SportShownByKeyWithLaufenForUnknownKeys) {
    const struct {
        const char *sport;
        const char *line;
        const char *icon;
    } cases[] = {
        {"rad", "Rad · gestern", "bike"},
        {"schwimmen", "Schwimmen · gestern", "waves"},
        {"laufen", "Laufen · gestern", "footprints"},
        {"klettern", "Laufen · gestern", "footprints"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sport);
        test::UiFixture f;
        DemoActivity a = easyRun();
        a.sport = QLatin1String(c.sport);
        ActivityDetailScreen screen(f.context, {a, {}});
        EXPECT_EQ(text(screen, "detailSportLine"), QString::fromUtf8(c.line));
        auto *badge = screen.findChild<SportBadge *>();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->icon(), QLatin1String(c.icon));
        EXPECT_EQ(badge->size(), QSize(42, 42));
    }
}

TEST(ActivityDetail, DurationInMinutesBelowAnHourElseHoursAndMinutes) {
    const struct {
        int minutes;
        // 59 and 60 sit on either side of the format change. Minutes after the hour keep two
        // digits: 125 is 2 h and 5 min, so "2:05 h".
        const char *shown;
    } cases[] = {{0, "0 min"}, {59, "59 min"}, {60, "1:00 h"}, {93, "1:33 h"}, {125, "2:05 h"}, {600, "10:00 h"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.minutes);
        test::UiFixture f;
        DemoActivity a = easyRun();
        a.minutes = c.minutes;
        ActivityDetailScreen screen(f.context, {a, {}});
        // Duration is the second number. QList::value gives an empty string if it is missing, so
        // the check fails instead of reading past the end.
        EXPECT_EQ(texts(screen, "numberValue").value(1), QString::fromUtf8(c.shown));
    }
}

TEST(ActivityDetail, SectionsFollowDaysAndMinutes) {
    test::UiFixture f;
    ActivityDetailScreen screen(f.context, {easyRun(), {}});
    EXPECT_EQ(texts(screen, "splitLabel"), (QStringList{u"Q1"_s, u"Q2"_s, u"Q3"_s, u"Q4"_s}));
    EXPECT_EQ(texts(screen, "splitDuration"), (QStringList{u"10 min"_s, u"13 min"_s, u"11 min"_s, u"9 min"_s}));

    const QList<double> fractions{0.57, 0.58, 0.59, 0.60};
    // The samples below are compared with the light tokens, so the palette has to be set before
    // the screen is grabbed.
    screen.setPalette(themePalette(false));
    screen.resize(700, 1600); // tall enough to see every card
    screen.show();
    // Lets pending show and layout events run before positions and pixels are read.
    QCoreApplication::processEvents();
    const QImage image = screen.grab().toImage();
    const auto bars = screen.findChildren<FractionBar *>();
    // Must stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(bars.size(), fractions.size());
    const Tokens &t = Tokens::light();
    for (qsizetype i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(i);
        // The image covers the whole screen, so the bar's own coordinates have to be mapped into
        // it.
        const QPoint start = bars[i]->mapTo(&screen, QPoint(0, 2));
        const int edge = qRound(bars[i]->width() * fractions[i]);
        // Samples 4 pixels before the expected end of the fill and 2 after it, which tolerates an
        // edge that lands slightly off. A bar 200 wide at 0.57 ends at 114, so x = 110 must be ink
        // and x = 116 line.
        EXPECT_EQ(test::distance(image.pixel(start + QPoint(edge - 4, 0)), t.ink), 0);
        EXPECT_EQ(test::distance(image.pixel(start + QPoint(edge + 2, 0)), t.line), 0);
    }
}

TEST(ActivityDetail, SectionFractionsStayBetweenBounds) {
    for (int days : {0, 7, 19, 39, 64}) {
        DemoActivity a = easyRun();
        a.daysAgo = days;
        for (const Split &s : splits(a)) {
            SCOPED_TRACE(days);
            EXPECT_GE(s.fraction, 0.55);
            // The small allowance keeps floating-point rounding from failing a fraction right at
            // the upper bound.
            EXPECT_LE(s.fraction, 0.94 + 1e-9);
        }
    }
}

TEST(ActivityDetail, AnalysisNamesTheLoad) {
    test::UiFixture f;
    ActivityDetailScreen screen(f.context, {easyRun(), {}});
    EXPECT_EQ(text(screen, "analysisHeading"), QStringLiteral("Stark gemacht."));
    EXPECT_EQ(text(screen, "analysisNote"), easyRun().note);
    const auto rows = screen.findChildren<InfoRow *>();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0]->isFirst());
    EXPECT_FALSE(rows[1]->isFirst());
    EXPECT_EQ(text(*rows[0], "infoRowLabel"), QStringLiteral("WIRKUNG"));
    // Only this part of the sentence is pinned; the 42 is the activity's load.
    EXPECT_TRUE(text(*rows[0], "infoRowValue")
                    .contains(QStringLiteral("Grundlagenausdauer ein — Trainingslast 42.")));
    EXPECT_EQ(text(*rows[1], "infoRowLabel"), QStringLiteral("NÄCHSTER SCHRITT"));
}

TEST(ActivityDetail, ChartUsesTheRowsSeries) {
    test::UiFixture f;
    ActivityDetailScreen screen(f.context, {easyRun(), {100, 160}});
    auto *chart = screen.findChild<HrChart *>();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->height(), 160);
    // Halfway between the two values: (100 + 160) / 2 = 130.
    EXPECT_DOUBLE_EQ(chart->painter().hrAt(0.5), 130);
}

// What counts is whether a recorded activity has at least two values in its series. A single value
// is treated like none, and the average then decides which sentence appears; an average of 0 means
// no heart rate and shows a dash. An activity not marked as recorded gets its chart and four
// sections even with an empty series.
TEST(ActivityDetail, ARecordedActivityWithoutASeriesInventsNoCurveAndNoSections) {
    const struct {
        int avgHr;
        QList<int> series;
        bool recorded;
        const char *saying; // null: chart and sections are drawn
        const char *pulse;
    } cases[] = {
        {0, {}, true, "Für diese Einheit wurde keine Herzfrequenz aufgezeichnet.", "—"},
        {151, {}, true, "Für diese Einheit ist nur der Durchschnittspuls bekannt — ein Verlauf wurde nicht aufgezeichnet.",
         "151"},
        {151, {150}, true, "Für diese Einheit ist nur der Durchschnittspuls bekannt — ein Verlauf wurde nicht aufgezeichnet.",
         "151"},
        {151, {140, 160}, true, nullptr, "151"},
        {138, {}, false, nullptr, "138"}, // an example illustrates
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.avgHr);
        // Three cases share the average 151, so the series length is needed to tell them apart in
        // a failure message.
        SCOPED_TRACE(c.series.size());
        test::UiFixture f;
        DemoActivity a = easyRun();
        a.avgHr = c.avgHr;
        ActivityRow row{a, c.series};
        row.recorded = c.recorded;
        ActivityDetailScreen screen(f.context, row);
        screen.resize(700, 1200);
        screen.show();
        EXPECT_EQ(texts(screen, "numberValue").value(3), QString::fromUtf8(c.pulse));
        EXPECT_EQ(text(screen, "noHeartRate"), c.saying ? QString::fromUtf8(c.saying) : u"<none>"_s);
        EXPECT_EQ(test::visibleNamed<HrChart>(screen, QString()).size(), c.saying ? 0 : 1);
        EXPECT_EQ(test::visibleNamed<SplitRow>(screen, QString()).size(), c.saying ? 0 : 4);
    }
}

} // namespace
} // namespace tw::ui
