#pragma once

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

// One day of the plan; day 1 = Monday … 7 = Sunday.
struct PlannedDay {
    int day = 1;
    QString title;
    QString detail;
    WorkoutType type = WorkoutType::rest;

    bool operator==(const PlannedDay &) const = default;
};

} // namespace tw
