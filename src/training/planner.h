#pragma once

#include "core/records/planned_day.h"
#include "training/plan_inputs.h"
#include "training/session_set.h"

#include <QList>
#include <QMap>
#include <QString>

namespace tw {

// Seven days in weekday order: position i holds day i + 1.
using Week = QList<PlannedDay>;

// The week generated from the athlete's profile; days outside 1..7 are ignored.
Week generateWeek(const PlanInputs &inputs);

// The week with each day replaced by the override for its weekday; the week itself when there is none.
Week applyOverrides(const Week &week, const QMap<int, PlannedDay> &overrides);

// The first day from today (1..7) on, wrapping after Sunday, that is no rest day; today when all are.
PlannedDay nextWorkout(const Week &week, int today);

// "A · Stützkraft" … "D · Hüftkette": the core circuit, changing every three weeks.
QString coreVariant(int week);

} // namespace tw
