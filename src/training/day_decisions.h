#pragma once

#include "core/records/imported_activity.h"
#include "core/records/planned_day.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

namespace tw {

// The activity's sport key for a day booked as done, read from its title.
QString sportKeyForTitle(const QString &title);

// The manual activity that books the day as done at `now`, for its planned minutes.
ImportedActivity doneActivity(const PlannedDay &day, const QDateTime &now);

// The overrides with the day turned into a rest day that says it was done.
QMap<int, PlannedDay> overridesAfterDone(QMap<int, PlannedDay> overrides, const PlannedDay &day);

enum class SkipReason { badSleep, alcohol, unwell, injured, noTime, noMotivation };

struct SkipOption {
    SkipReason reason;
    QString label;
    QString consequence;
};

// The minutes the day's detail states ("43 min · Zone 2", "Rad 60 min … + Lauf 15 min …"; a short
// version its own), else the nominal minutes of its type.
int plannedMinutes(const PlannedDay &day);

// Whether the day is the short version "Keine Zeit" made of a workout.
bool isShortVersion(const PlannedDay &day);

// The reasons the skip dialog offers for the day, in the order shown.
QList<SkipOption> skipOptions(const PlannedDay &day);

// The overrides after skipping `day` for `reason`. Only a training day (one of trainingDays)
// takes over a workout moved to the next day.
QMap<int, PlannedDay> overridesAfterSkip(QMap<int, PlannedDay> overrides, const PlannedDay &day, SkipReason reason,
                                         const QList<int> &trainingDays);

} // namespace tw
