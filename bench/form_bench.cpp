// The form curve over ten years of one activity a day, as the progress screen makes it from the
// catalogue: each activity's load on its local start day, then fitness, fatigue, form and ramp for
// every day from the day before the first activity to the last.
#include "training/form_series.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tw;

constexpr int tenYearsOfDays = 3653;

// Newest first, like the catalogue; durations, heart rates and start times vary, some have no pulse.
QList<ImportedActivity> tenYearsOfDailyActivities() {
    const QDateTime first(QDate(2016, 1, 1), QTime(6, 30));
    QList<ImportedActivity> activities;
    activities.reserve(tenYearsOfDays);
    for (int day = tenYearsOfDays - 1; day >= 0; --day) {
        ImportedActivity activity;
        activity.source = QStringLiteral("%1.fit").arg(day);
        activity.sport = day % 3 ? QStringLiteral("laufen") : QStringLiteral("rad");
        activity.startedAt = first.addDays(day).addSecs((day * 7919) % 50'000);
        activity.minutes = 30 + (day * 37) % 150;
        activity.avgHr = day % 11 ? 110 + (day * 13) % 70 : 0;
        activity.km = activity.minutes / 5.5;
        activities.append(activity);
    }
    return activities;
}

void BM_FormSeriesTenYears(benchmark::State &state) {
    const QList<ImportedActivity> activities = tenYearsOfDailyActivities();
    const QDate today = activities.first().startedAt.date();
    for (auto _ : state) {
        const QList<FormDay> days = formSeries(activityLoads(activities, 188), today);
        benchmark::DoNotOptimize(days.constData());
    }
    state.SetItemsProcessed(state.iterations() * tenYearsOfDays);
}
BENCHMARK(BM_FormSeriesTenYears)->Unit(benchmark::kMillisecond);

// The recursion alone, from loads already on their days.
void BM_FormSeriesTenYearsFromLoads(benchmark::State &state) {
    const QList<ImportedActivity> activities = tenYearsOfDailyActivities();
    const QList<DayLoad> loads = activityLoads(activities, 188);
    const QDate today = activities.first().startedAt.date();
    for (auto _ : state) {
        const QList<FormDay> days = formSeries(loads, today);
        benchmark::DoNotOptimize(days.constData());
    }
    state.SetItemsProcessed(state.iterations() * tenYearsOfDays);
}
BENCHMARK(BM_FormSeriesTenYearsFromLoads)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
