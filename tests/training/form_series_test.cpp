#include "training/form_series.h"
#include "training/personal_records.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw {
namespace {

using namespace Qt::StringLiterals;

const QDate monday(2026, 11, 2);

TEST(FormSeries, StartsTheDayBeforeTheFirstLoadAndFollowsTheRecursionToUntil) {
    // The daily shares for time constants of 42 and 7 days, about 0.0235 and 0.1331. A load of 100
    // thus adds 2.35 to fitness but 13.31 to fatigue.
    const double k42 = 1 - std::exp(-1.0 / 42);
    const double k7 = 1 - std::exp(-1.0 / 7);
    // Two activities on the first day add up; one after `until` is left out.
    const QList<DayLoad> loads{{monday, 60}, {monday, 40}, {monday.addDays(2), 80}, {monday.addDays(9), 500}};
    // Five entries: the zero day on 1 November, then 2 to 5 November. The load of 500 on the 11th
    // lies past the end.
    const QList<FormDay> days = formSeries(loads, monday.addDays(3));
    ASSERT_EQ(days.size(), 5);
    EXPECT_EQ(days[0].date, monday.addDays(-1));
    EXPECT_EQ(days[0].fitness, 0);
    EXPECT_EQ(days[0].fatigue, 0);

    // Worked by hand from F(d) = F(d−1) + (L − F(d−1))·k and S(d) = F(d−1) − A(d−1).
    double f = 0, a = 0;
    // One entry per day from Monday on, with 60 + 40 already summed; it is read at i - 1 because
    // days[0] is the zero day before.
    const double expectedLoads[] = {100, 0, 80, 0};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        // Has to be taken before the two updates below: the form of a day uses the values of the
        // evening before. On Tuesday that is 2.35 - 13.31, about -10.96.
        const double form = f - a;
        f += (expectedLoads[i - 1] - f) * k42;
        a += (expectedLoads[i - 1] - a) * k7;
        EXPECT_EQ(days[i].date, monday.addDays(i - 1));
        EXPECT_EQ(days[i].load, expectedLoads[i - 1]);
        EXPECT_DOUBLE_EQ(days[i].fitness, f);
        EXPECT_DOUBLE_EQ(days[i].fatigue, a);
        EXPECT_DOUBLE_EQ(days[i].form, form);
        EXPECT_DOUBLE_EQ(days[i].ramp, f); // a week ago lies before the start: 0
    }
    EXPECT_NEAR(days[1].fitness, 100 * k42, 1e-12);
    EXPECT_NEAR(days[2].form, 100 * k42 - 100 * k7, 1e-12); // fresher than zero means negative here
}

TEST(FormSeries, RampComparesWithTheFitnessSevenDaysBefore) {
    QList<DayLoad> loads;
    for (int i = 0; i < 30; ++i)
        loads.append({monday.addDays(i), 100});
    const QList<FormDay> days = formSeries(loads, monday.addDays(29));
    // From index 7 on there is a day to compare with. Index 7 itself subtracts days[0], which is
    // 0, so the first real difference appears at index 8.
    for (qsizetype i = 0; i < days.size(); ++i)
        EXPECT_DOUBLE_EQ(days[i].ramp, days[i].fitness - (i >= 7 ? days[i - 7].fitness : 0.0)) << i;
    // Index 30 against index 23: 100 · (e^(-23/42) - e^(-30/42)), about 8.9 and so above the
    // warning limit of 8.
    EXPECT_GT(days.last().ramp, 8); // 100 a day builds fast
}

TEST(FormSeries, NothingWithoutLoadsOrBeforeThem) {
    EXPECT_TRUE(formSeries({}, monday).isEmpty());
    EXPECT_TRUE(formSeries({{monday, 50}}, monday.addDays(-3)).isEmpty());
    // Even a series ending on its first load has two entries, as the zero day is put in front.
    const QList<FormDay> justStarted = formSeries({{monday, 50}}, monday);
    ASSERT_EQ(justStarted.size(), 2);
    EXPECT_EQ(justStarted[1].form, 0); // nothing yet brought into the first day
}

TEST(FormBands, EachBoundaryFallsOnItsSide) {
    // A value exactly on a limit belongs to the band nearer zero: 20 is not yet very fresh, 5 and
    // -10 are both balanced, -30 is still building. The steps of 0.01 sit just beyond.
    struct Case {
        double form;
        const char *text;
    } cases[] = {
        {20.01, "Sehr frisch — die Fitness beginnt zu sinken"},
        {20, "Frisch — bereit für einen Wettkampf"},
        {5.01, "Frisch — bereit für einen Wettkampf"},
        {5, "Ausgeglichen"},
        {-10, "Ausgeglichen"},
        {-10.01, "Im Aufbau — produktive Belastung"},
        {-30, "Im Aufbau — produktive Belastung"},
        {-30.01, "Überlastet — plane Ruhe ein"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        EXPECT_EQ(formBandText(c.form), QString::fromUtf8(c.text));
    }
    // The limit itself gives no warning; it has to be exceeded.
    EXPECT_EQ(rampWarning(8), std::nullopt);
    EXPECT_EQ(rampWarning(8.01), u"Deine Fitness steigt schneller als 8 Punkte pro Woche — das Verletzungsrisiko wächst."_s);
}

ImportedActivity withBests(const QDateTime &at, const QString &source, ActivityBests bests) {
    ImportedActivity activity;
    activity.startedAt = at;
    activity.source = source;
    activity.bests = bests;
    return activity;
}

TEST(PersonalRecords, TheBestOfEachKeptByItsFirstHolder) {
    const QDateTime early(QDate(2026, 3, 1), QTime(8, 0));
    const QDateTime late(QDate(2026, 9, 1), QTime(8, 0));
    // Less is better for `seconds`, which end up in runs, and more is better for `watts`, which
    // end up in rides. Slots left unset in both must stay empty in the result.
    ActivityBests a, b;
    a.seconds[0] = 250;
    a.seconds[1] = 1400;
    b.seconds[0] = 250; // ties the earlier one: the first keeps it
    b.seconds[1] = 1300;
    a.watts[2] = 280.5;
    b.watts[2] = 281;
    // Newest first, as the catalogue lists them.
    const AllTimeBests bests = allTimeBests({withBests(late, u"b.fit"_s, b), withBests(early, u"a.fit"_s, a)});
    // Stops the test before the optionals below are dereferenced.
    ASSERT_TRUE(bests.runs[0] && bests.runs[1] && bests.rides[2]);
    EXPECT_EQ(bests.runs[0]->source, u"a.fit"_s);
    EXPECT_EQ(bests.runs[1]->source, u"b.fit"_s);
    EXPECT_EQ(bests.runs[1]->value, 1300);
    EXPECT_EQ(bests.rides[2]->value, 281);
    EXPECT_EQ(bests.runs[2], std::nullopt);
}

TEST(PersonalRecords, RiegelPredictsTheFastestFromEveryShorterDistance) {
    // 20:00 over 5 km: 10 km in 1200 · 2^1.06 = 2501.9 s.
    EXPECT_EQ(riegelSeconds(1200, 5000, 10000), 2502);
    const auto riegel = [](double seconds, double from, double to) {
        return static_cast<int>(std::llround(seconds * std::pow(to / from, 1.06)));
    };
    AllTimeBests bests;
    bests.runs[0] = HeldBest{240, {}, {}};
    bests.runs[1] = HeldBest{1200, {}, {}};
    bests.runs[3] = HeldBest{5700, {}, {}};
    QList<RacePrediction> predictions = racePredictions(bests);
    ASSERT_EQ(predictions.size(), 3);
    EXPECT_EQ(predictions[0].fromMetres, 5000); // 10 km from 5 km: the 1 km in 4:00 predicts 45:55
    EXPECT_EQ(predictions[0].seconds, 2502);
    EXPECT_EQ(predictions[1].fromMetres, 5000); // the half from 5 km, not from itself
    EXPECT_EQ(predictions[1].seconds, riegel(1200, 5000, 21097.5));
    // The marathon from the 5 km too: 3:12:27 against 3:18:05 from the half.
    EXPECT_EQ(predictions[2].fromMetres, 5000);
    EXPECT_EQ(predictions[2].seconds, riegel(1200, 5000, 42195));

    // A slow 10 km (a long outing counted as a run) predicts no slow half while a fast 5 km stands.
    bests = AllTimeBests{};
    bests.runs[1] = HeldBest{1305, {}, {}};
    bests.runs[2] = HeldBest{4638, {}, {}};
    predictions = racePredictions(bests);
    ASSERT_EQ(predictions.size(), 3);
    EXPECT_EQ(predictions[0].fromMetres, 5000);
    EXPECT_EQ(predictions[1].fromMetres, 5000);
    EXPECT_EQ(predictions[1].seconds, riegel(1305, 5000, 21097.5));

    // Where the longer best is the faster prediction, it stands.
    bests = AllTimeBests{};
    bests.runs[1] = HeldBest{1500, {}, {}};
    bests.runs[3] = HeldBest{5700, {}, {}};
    EXPECT_EQ(predictRace(bests, 42195)->fromMetres, 21097.5);
    EXPECT_TRUE(racePredictions(AllTimeBests{}).isEmpty());
}

} // namespace
} // namespace tw
