#pragma once

#include "core/records/planned_day.h"

#include <QString>

#include <array>
#include <optional>

namespace tw {

struct Session {
    QString title;
    QString detail;

    bool operator==(const Session &) const = default;
};

// The sport-specific texts of one week.
struct SessionSet {
    QString longTitle;
    QString longDetail;
    QString qualityTitle;
    QString qualityDetail;
    QString secondQualityTitle;
    QString secondQualityDetail;
    bool qualityIsBrick = false;
    // Easy workouts alternate between two sessions, [even, odd], by the parity of the
    // weekday or of the ordinal (the count of easy workouts placed so far this week).
    std::array<Session, 2> base;
    bool baseAlternatesByWeekday = false;

    PlannedDay baseWorkout(int weekday, int ordinal) const;

    // goal: empty when none; volumePercent: the week's volume factor in percent (100, 85, 70).
    static SessionSet build(const QString &duathlonSecond, const QString &goal, bool isJoris,
                            std::optional<double> longestRun, const std::optional<QString> &sport,
                            int week, int volumePercent);
};

// An easy workout of one of the athlete's additional sports.
PlannedDay extraSession(int weekday, const QString &sport);

} // namespace tw
