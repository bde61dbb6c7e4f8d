#pragma once

#include "core/demo/demo_data.h"
#include "training/race_pacing.h"

#include <QList>
#include <QString>

#include <optional>

namespace tw::ui {

struct PlanRow {
    QString label;
    QString value;
};

// One card of the race-day plan: a caption and its lines.
struct PlanCard {
    QString title;
    QList<PlanRow> rows;
};

// The persona's fixed example: the duathlon for joris, the marathon for everyone else.
QList<PlanCard> examplePlan(DemoProfile persona);

// The plan from the athlete's bests; bike and swim parts stay the example's. The goal time is
// the athlete's own text, shown beside the scenarios when set.
QList<PlanCard> personalPlan(const RacePacing &pacing, const std::optional<QString> &goalTime);

// "Lauf einmal 5 km am Stück, dann rechnet TIDEWREN dein Pacing aus."
QString unlockText(double metres);

} // namespace tw::ui
