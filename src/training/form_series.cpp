/*
 * Turns activities into a day-by-day curve of fitness, fatigue and form. activityLoads gives each
 * activity a dated load, and formSeries sums these per day and derives every day from the one
 * before it. formBandText and rampWarning then put a form or ramp value into words.
 */
#include "training/form_series.h"

#include "ingest/catalogue.h"

#include <QHash>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tw {

namespace {

// The share of the gap to today's load that is closed each day: about 0.0235 here and 0.133 for
// fatigue. From zero, a load of 100 lifts fitness by about 2.4 and fatigue by about 13.3.
const double fitnessRate = 1 - std::exp(-1.0 / 42);
const double fatigueRate = 1 - std::exp(-1.0 / 7);
constexpr int rampDays = 7;

} // namespace

QList<DayLoad> activityLoads(const QList<ImportedActivity> &activities, std::optional<int> hrMax) {
    QList<DayLoad> loads;
    loads.reserve(activities.size());
    for (const ImportedActivity &activity : activities)
        loads.append({activity.startedAt.toLocalTime().date(), static_cast<double>(trainingLoad(activity, hrMax))});
    return loads;
}

QList<FormDay> formSeries(const QList<DayLoad> &loads, QDate until) {
    QHash<QDate, double> perDay;
    QDate first;
    for (const DayLoad &load : loads) {
        if (!load.day.isValid() || load.day > until)
            continue;
        // A day not seen yet starts at 0, so several activities on one day add up.
        perDay[load.day] += load.load;
        if (!first.isValid() || load.day < first)
            first = load.day;
    }
    QList<FormDay> days;
    if (!first.isValid())
        return days;
    // The extra all-zero day gives the first loaded day a yesterday to build on.
    const QDate start = first.addDays(-1);
    days.reserve(start.daysTo(until) + 1);
    days.append({start, 0, 0, 0, 0, 0});
    for (QDate day = first; day <= until; day = day.addDays(1)) {
        // Refers into the list, so it is read only before today is appended.
        const FormDay &yesterday = days.last();
        FormDay today;
        today.date = day;
        // Gives 0 for a day without activities, which lets both averages decay.
        today.load = perDay.value(day);
        today.fitness = yesterday.fitness + (today.load - yesterday.fitness) * fitnessRate;
        today.fatigue = yesterday.fatigue + (today.load - yesterday.fatigue) * fatigueRate;
        today.form = yesterday.fitness - yesterday.fatigue;
        // At index 7 this is 0, the all-zero start day; at index 3 it is -4, and the ramp is
        // measured against 0.
        const qsizetype weekAgo = days.size() - rampDays; // this day's index less seven
        today.ramp = today.fitness - (weekAgo >= 0 ? days[weekAgo].fitness : 0.0);
        days.append(today);
    }
    return days;
}

QString formBandText(double form) {
    if (form > 20)
        return u"Sehr frisch — die Fitness beginnt zu sinken"_s;
    if (form > 5)
        return u"Frisch — bereit für einen Wettkampf"_s;
    if (form >= -10)
        return u"Ausgeglichen"_s;
    if (form >= -30)
        return u"Im Aufbau — produktive Belastung"_s;
    return u"Überlastet — plane Ruhe ein"_s;
}

std::optional<QString> rampWarning(double ramp) {
    if (ramp > rampWarningAbove)
        return u"Deine Fitness steigt schneller als 8 Punkte pro Woche — das Verletzungsrisiko wächst."_s;
    return std::nullopt;
}

} // namespace tw
