#pragma once

#include "core/json.h"

#include <QMap>
#include <QString>

#include <array>
#include <optional>

namespace tw {

enum class WorkoutType { rest, base, quality, long_, strength, brick };

inline constexpr std::array<WorkoutType, 6> allWorkoutTypes{
    WorkoutType::rest,    WorkoutType::base,     WorkoutType::quality,
    WorkoutType::long_,   WorkoutType::strength, WorkoutType::brick};

// The persisted name: "rest", "base", "quality", "long", "strength", "brick".
QString workoutTypeName(WorkoutType type);
std::optional<WorkoutType> workoutTypeFromName(const QString &name);

// Planned duration of a day of this kind: shown as "Umfang" and booked when a day is marked done.
int nominalMinutes(WorkoutType type);

// One day of the plan; day 1 = Monday … 7 = Sunday.
struct PlannedDay {
    int day = 1;
    QString title;
    QString detail;
    WorkoutType type = WorkoutType::rest;

    bool operator==(const PlannedDay &) const = default;
};

// Day overrides as stored: {"<day>": {"t": title, "d": detail, "ty": type name}}, days ascending.
Json overridesToJson(const QMap<int, PlannedDay> &overrides);
// Absent on a name that is no decimal number or a missing or non-text "t" or "d";
// a "ty" that names no type reads as base.
std::optional<QMap<int, PlannedDay>> overridesFromJson(const Json &object);

} // namespace tw
