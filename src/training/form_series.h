#pragma once

#include "core/records/imported_activity.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tw {

// An activity's training load on the local day it started.
struct DayLoad {
    QDate day;
    double load = 0;
};

// Each activity's load ("Last") on its local start day.
QList<DayLoad> activityLoads(const QList<ImportedActivity> &activities, std::optional<int> hrMax);

// One day of the form curve: the day's load, fitness (42-day average), fatigue (7-day
// average), form (yesterday's fitness minus yesterday's fatigue: what the athlete brings into
// the day) and ramp (fitness now against a week ago).
struct FormDay {
    QDate date;
    double load = 0;
    double fitness = 0;
    double fatigue = 0;
    double form = 0;
    double ramp = 0;
};

// Days from the one before the first load (all zero) to `until`; loads after it are left out.
// Empty without loads, or when `until` lies before the first of them.
QList<FormDay> formSeries(const QList<DayLoad> &loads, QDate until);

// What today's form means, in the athlete's words.
QString formBandText(double form);

// Above this, fitness grows faster than the body adapts.
inline constexpr double rampWarningAbove = 8;
// The warning for such a ramp, or absent.
std::optional<QString> rampWarning(double ramp);

} // namespace tw
