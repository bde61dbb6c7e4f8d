#pragma once

#include "core/json.h"
#include "core/records/activity_bests.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tw {

// One activity of any origin: a FIT or TCX file, a Polar exercise, a manual entry.
struct ImportedActivity {
    QString source;
    QString sport;
    QDateTime startedAt; // local time
    int minutes = 0;
    int avgHr = 0;    // 0 = none
    int avgWatts = 0; // 0 = none
    double km = 0.0;
    QList<int> hrSeries;
    ActivityBests bests{}; // from the file's records; none for Polar and manual activities

    bool operator==(const ImportedActivity &) const = default;

    // The source of what the athlete entered by hand (the entry dialog, a day booked as done).
    static QString manualSource();
    bool isManual() const { return source == manualSource(); }

    // The short form {"f","s","t","m","k","h"}: the stored form of manual entries.
    Json toJson() const;
    // Absent when "t" is missing or not a number, or a member has the wrong kind.
    static std::optional<ImportedActivity> fromJson(const Json &object);
};

// A JSON list of short forms, in list order.
Json activitiesToJson(const QList<ImportedActivity> &activities);
// Absent unless the value is a list and every element converts: one bad entry drops them all.
std::optional<QList<ImportedActivity>> activitiesFromJson(const Json &list);

} // namespace tw
