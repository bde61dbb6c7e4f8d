/*
 * Gives rest the theme's own line colour and the other workout types a fixed colour that is the
 * same in light and dark.
 */
#include "ui/theme/workout_colors.h"

namespace tw::ui {

QColor typeColor(WorkoutType type, const Tokens &tokens) {
    switch (type) {
    case WorkoutType::rest:
        return tokens.line;
    case WorkoutType::base:
        return fixed::good;
    case WorkoutType::quality:
        return fixed::bad;
    case WorkoutType::long_:
        return fixed::warn;
    case WorkoutType::strength:
        return fixed::violet;
    case WorkoutType::brick:
        return fixed::accent;
    }
    // Reached only by a value that matches none of the cases.
    return tokens.line;
}

} // namespace tw::ui
