/*
 * Makes the feed's rows from catalogue activities and demo examples, and words the counts that go
 * with them. FeedRows takes the activity list, the time and the maximum heart rate when it is
 * constructed. Example rows are built right then, and only if the user is not a real one; an
 * imported row is built anew by each call of at().
 */
#include "ui/screens/activities/activity_feed_rows.h"

#include "core/app_state.h"
#include "core/german_count.h"
#include "ingest/catalogue.h"

#include <algorithm>

namespace tw::ui {

namespace {

constexpr qint64 msPerDay = 24LL * 60 * 60 * 1000;
// Examples start at a fixed hour, so that one keeps its identity all day long.
const QTime exampleStart(8, 0);

// Unlike sportName, an unknown key gets the neutral "Einheit" here instead of counting as running.
QString sportNoun(const QString &sport) {
    if (sport == QLatin1String("rad"))
        return QStringLiteral("Radfahrt");
    if (sport == QLatin1String("schwimmen"))
        return QStringLiteral("Schwimmen");
    if (sport == QLatin1String("laufen"))
        return QStringLiteral("Lauf");
    return QStringLiteral("Einheit");
}

// What the athlete typed in reads as entered, not as an import.
QString importedTitle(const ImportedActivity &activity) {
    return sportNoun(activity.sport) +
           (activity.isManual() ? QStringLiteral(" (eingetragen)") : QStringLiteral(" (Import)"));
}

// Grows by one part per measured value: with heart rate and 180 watts the remark ends in " —
// Herzfrequenz original — Ø 180 W.". An average below 1 watt is left out.
QString importedNote(const ImportedActivity &activity) {
    if (activity.isManual())
        return QStringLiteral("Von dir eingetragen.");
    QString note = QStringLiteral("Echte Daten aus ") + activity.source;
    if (!activity.hrSeries.isEmpty())
        note += QStringLiteral(" — Herzfrequenz original");
    if (activity.avgWatts >= 1)
        note += QStringLiteral(" — Ø %1 W").arg(activity.avgWatts);
    return note + QLatin1Char('.');
}

} // namespace

// The division cuts toward zero: 47 hours give 1, and a start less than a day ahead gives 0, not
// -1.
int daysAgo(const QDateTime &startedAt, const QDateTime &now) {
    return static_cast<int>(startedAt.msecsTo(now) / msPerDay);
}

ActivityRow importedRow(const ImportedActivity &activity, const QDateTime &now, std::optional<int> hrMax) {
    DemoActivity shown{daysAgo(activity.startedAt, now),
                       activity.sport,
                       importedTitle(activity),
                       activity.km,
                       activity.minutes,
                       activity.avgHr,
                       trainingLoad(activity, hrMax),
                       importedNote(activity)};
    // The closing true marks the row as recorded, for manual entries too; exampleRows leaves that
    // field at its default of false.
    return {std::move(shown), activity.hrSeries, activity.startedAt, activity.source, activity.bests, true};
}

QList<ActivityRow> exampleRows(DemoProfile profile, const QDateTime &now) {
    QList<ActivityRow> rows;
    const QList<DemoActivity> examples = DemoData::of(profile).activities();
    for (qsizetype i = 0; i < examples.size(); ++i)
        rows.append({examples[i], {}, QDateTime(now.date().addDays(-examples[i].daysAgo), exampleStart),
                     QStringLiteral("beispiel-%1").arg(i + 1), {}});
    return rows;
}

// The body uses now_ because the parameter has been moved from by then.
FeedRows::FeedRows(const AppState &state, QDateTime now)
    : imported_(state.importedActivities.get()), now_(std::move(now)), hrMax_(state.userHrMax.get()) {
    if (!isRealUser(state))
        examples_ = exampleRows(state.demoProfile.get(), now_);
}

// The index must lie between 0 and size() - 1. With 3 imported activities, index 2 is the last of
// them and index 3 is the first example.
ActivityRow FeedRows::at(qsizetype index) const {
    if (index < imported_->size())
        return importedRow(imported_->at(index), now_, hrMax_);
    return examples_.at(index - imported_->size());
}

// The row count matters only in demo mode; for a real user both numbers are counted from the
// state's own list.
QString feedCountText(const AppState &state, qsizetype rowCount) {
    if (!isRealUser(state))
        return counted(rowCount, QStringLiteral("Einheit"), QStringLiteral("Einheiten")) + QStringLiteral(" · Beispieldaten");
    const auto &all = *state.importedActivities.get();
    const qsizetype entered = std::count_if(all.begin(), all.end(), [](const auto &a) { return a.isManual(); });
    const qsizetype imported = all.size() - entered;
    QStringList parts;
    // A zero count of imports is dropped only if something was entered by hand, so an empty
    // history still gets a text.
    if (imported > 0 || entered == 0)
        parts << counted(imported, QStringLiteral("importierte Einheit"), QStringLiteral("importierte Einheiten"));
    if (entered > 0)
        parts << counted(entered, QStringLiteral("eingetragene Einheit"), QStringLiteral("eingetragene Einheiten"));
    return parts.join(QStringLiteral(" · "));
}

QString skippedFilesText(qsizetype count) {
    return counted(count, QStringLiteral("Datei"), QStringLiteral("Dateien")) + QStringLiteral(" übersprungen");
}

} // namespace tw::ui
