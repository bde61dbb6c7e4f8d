#pragma once

#include "training/fuel_advice.h"
#include "training/goal_catalogue.h"
#include "training/personal_records.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace tw {

// The three finishing times of one run leg, in seconds.
struct RunLegPlan {
    RacePrediction prediction; // "Realistisch", and the best it comes from
    int safe = 0;              // "Sicher": the prediction + 4 %
    int ambitious = 0;         // "Ambitioniert": the prediction − 3 %
    double firstThirdMetres = 0;
    double lastThirdFromMetres = 0;
};

// A goal race planned from the athlete's bests: the run legs are personal, bike and swim legs
// are not yet.
struct RacePacing {
    QList<RaceLeg> legs;                // the goal's legs in race order
    QList<RunLegPlan> runs;             // one per run leg; empty until every run leg can be predicted
    std::optional<double> unlockMetres; // without a plan: the run whose best would make one
    std::optional<FuelAdvice> fuel;     // a run-only goal, from the fuel rules for the realistic time

    bool isPersonal() const { return !runs.isEmpty(); }
    bool isMultisport() const { return legs.size() > 1; }
};

RacePacing racePacing(const QString &goal, const AllTimeBests &bests, const QStringList &stock);

} // namespace tw
