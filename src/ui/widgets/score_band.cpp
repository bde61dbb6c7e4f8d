/*
 * Sorts scores into fixed colours, and for goals also a German label.
 */
#include "ui/widgets/score_band.h"

#include "ui/theme/tokens.h"

namespace tw::ui {

ScoreBand scoreBand(int score) {
    // Limits are tested from the top and belong to the higher band: 75 is "realistisch", 74
    // "ambitioniert".
    if (score >= 75)
        return {QStringLiteral("realistisch"), fixed::good};
    if (score >= 50)
        return {QStringLiteral("ambitioniert"), fixed::warn};
    if (score >= 25)
        return {QStringLiteral("sehr ambitioniert"), fixed::caution};
    return {QStringLiteral("unrealistisch"), fixed::bad};
}

QColor recoveryColour(int recovery) {
    if (recovery >= 70)
        return fixed::good;
    return recovery >= 45 ? fixed::warn : fixed::bad;
}

} // namespace tw::ui
