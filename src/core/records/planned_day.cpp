/*
 * Maps workout types to stored names and nominal durations, and converts day overrides to and from
 * JSON. The name switch serves both directions, because the reverse lookup searches through it.
 * Reading is strict about keys, titles and details, where one malformed entry rejects the whole
 * object, but lenient about the type.
 */
#include "core/records/planned_day.h"

namespace tw {

// These names are persisted: after renaming one, overrides stored under the old name would read
// back as base.
QString workoutTypeName(WorkoutType type) {
    switch (type) {
    case WorkoutType::rest:
        return QStringLiteral("rest");
    case WorkoutType::base:
        return QStringLiteral("base");
    case WorkoutType::quality:
        return QStringLiteral("quality");
    case WorkoutType::long_:
        return QStringLiteral("long");
    case WorkoutType::strength:
        return QStringLiteral("strength");
    case WorkoutType::brick:
        return QStringLiteral("brick");
    }
    return {};
}

// Finds only what allWorkoutTypes lists, so a new type must be added there as well as to
// workoutTypeName(). The match is case-sensitive.
std::optional<WorkoutType> workoutTypeFromName(const QString &name) {
    for (const WorkoutType type : allWorkoutTypes) {
        if (workoutTypeName(type) == name)
            return type;
    }
    return std::nullopt;
}

int nominalMinutes(WorkoutType type) {
    switch (type) {
    case WorkoutType::rest:
    case WorkoutType::base:
        return 50;
    case WorkoutType::quality:
        return 55;
    case WorkoutType::long_:
        return 150;
    case WorkoutType::strength:
        return 35;
    case WorkoutType::brick:
        return 75;
    }
    return 0;
}

Json overridesToJson(const QMap<int, PlannedDay> &overrides) {
    Json object = Json::object();
    // QMap iterates by ascending key and Json keeps insertion order; together they put the days in
    // order in the output.
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it) {
        const PlannedDay &day = it.value();
        object[toStd(QString::number(it.key()))] =
            Json{{"t", toStd(day.title)}, {"d", toStd(day.detail)}, {"ty", toStd(workoutTypeName(day.type))}};
    }
    return object;
}

std::optional<QMap<int, PlannedDay>> overridesFromJson(const Json &object) {
    if (!object.is_object())
        return std::nullopt;
    QMap<int, PlannedDay> overrides;
    for (const auto &[name, value] : object.items()) {
        bool isNumber = false;
        const int day = toQt(name).toInt(&isNumber, 10);
        if (!isNumber || !value.is_object())
            return std::nullopt;
        const auto title = value.find("t");
        const auto detail = value.find("d");
        if (title == value.end() || !title->is_string() || detail == value.end() || !detail->is_string())
            return std::nullopt;
        const auto typeName = value.find("ty");
        // A missing or non-text "ty" takes the same path as an unknown name and ends as base
        // through value_or() below.
        const auto type = typeName != value.end() && typeName->is_string()
                              ? workoutTypeFromName(toQt(typeName->get<std::string>()))
                              : std::nullopt;
        // The day comes from the key alone. Keys such as "1" and "01" parse to the same day, and
        // the later one replaces the earlier.
        overrides.insert(day, PlannedDay{day, toQt(title->get<std::string>()),
                                         toQt(detail->get<std::string>()), type.value_or(WorkoutType::base)});
    }
    return overrides;
}

} // namespace tw
