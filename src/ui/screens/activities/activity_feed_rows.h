#pragma once

#include "core/observable.h"
#include "core/records/imported_activity.h"
#include "ui/screens/activities/activity_row.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tw {
class AppState;
}

namespace tw::ui {

// Whole days from start to now; a day counts only once 24 hours have passed.
int daysAgo(const QDateTime &startedAt, const QDateTime &now);

// The feed's display row of one catalogue activity.
ActivityRow importedRow(const ImportedActivity &activity, const QDateTime &now, std::optional<int> hrMax);

// The persona's example activities as rows, newest first: each started at 8:00 its days
// before `now` and is named after its place in the list.
QList<ActivityRow> exampleRows(DemoProfile profile, const QDateTime &now);

// Every catalogue activity in list order, then in demo mode the persona's
// examples. Rows are made when asked for, so a long history costs nothing
// until its cards are built.
class FeedRows {
public:
    FeedRows() = default;
    FeedRows(const AppState &state, QDateTime now);

    qsizetype size() const { return imported_->size() + examples_.size(); }
    bool isEmpty() const { return size() == 0; }
    ActivityRow at(qsizetype index) const;

private:
    Shared<QList<ImportedActivity>> imported_ = makeShared<QList<ImportedActivity>>();
    QList<ActivityRow> examples_;
    QDateTime now_;
    std::optional<int> hrMax_;
};

// The line under the heading: "30 Einheiten · Beispieldaten", "1 importierte Einheit" or
// "2 importierte Einheiten · 1 eingetragene Einheit".
QString feedCountText(const AppState &state, qsizetype rowCount);

// "1 Datei übersprungen", "3 Dateien übersprungen".
QString skippedFilesText(qsizetype count);

} // namespace tw::ui
