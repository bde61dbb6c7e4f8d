#pragma once

#include "core/records/planned_day.h"
#include "ui/theme/tokens.h"

namespace tw::ui {

// The colour that marks a day's kind in the plan and the week card.
QColor typeColor(WorkoutType type, const Tokens &tokens);

} // namespace tw::ui
