#pragma once

#include <QColor>
#include <QString>

namespace tw::ui {

// How realistic a goal score is, in words and colour.
struct ScoreBand {
    QString label;
    QColor colour;
};

ScoreBand scoreBand(int score);

// good from 70, warn from 45, bad below.
QColor recoveryColour(int recovery);

} // namespace tw::ui
