#pragma once

#include "core/records/planned_day.h"
#include "fit/profile.h"

#include <QList>
#include <QString>

#include <optional>

namespace tw {

// One step of a structured workout.
struct Step {
    QString name;
    int seconds = 0;
    int zone = 1; // heart-rate zone in FIT, power level in ZWO
    fit::Intensity intensity = fit::Intensity::active;

    bool operator==(const Step &) const = default;
};

struct IntervalScheme {
    int repetitions = 0;
    int workSeconds = 0;
    int restSeconds = 0;

    bool operator==(const IntervalScheme &) const = default;
};

// The first "N × X min" or "N × X m" of a detail text; absent without one, with N outside 1..30,
// or with a work time longer than a FIT step can hold.
std::optional<IntervalScheme> parseScheme(const QString &text);

// The day as timed steps, from its type and, for quality days, the scheme in its detail.
QList<Step> steps(const PlannedDay &day);

// A bike workout: the title names "Rad" or "Ausfahrt" (case-sensitive), or the day is a brick.
bool isBike(const PlannedDay &day);

} // namespace tw
