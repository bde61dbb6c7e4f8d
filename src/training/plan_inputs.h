#pragma once

#include "core/demo/demo_data.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tw {

class AppState;

// Everything the week depends on; the planner reads nothing else.
struct PlanInputs {
    QList<int> trainingDays{};                     // weekdays 1..7, any order
    DemoProfile persona = DemoProfile::ilvana;
    QString duathlonSecond = QStringLiteral("Rad"); // "Rad" or "Schwimmen"
    QStringList extraSports{};                     // a set: each name once
    std::optional<QString> goal{};
    std::optional<double> longestRun{};            // km; for road cycling the longest ride
    std::optional<QString> sport{};                // absent: demo mode, the persona decides
    int week = 0;                                  // currentWeekNumber
};

// The planner's inputs as the state items hold them now; the longest run is the longer of the
// one set and the longest of the plan's sport in the catalogue's last eight weeks.
PlanInputs planInputsFrom(const AppState &state, const QDateTime &now);

} // namespace tw
