/*
 * Turns activity files into best efforts for each file and into a daily series of load, fitness,
 * fatigue and form. The bests are printed straight from each file, while the series first merges
 * the files into one catalogue, which the race plan uses too. Both commands return 2 for arguments
 * they cannot use.
 */
#include "app/inspect_training_load.h"

#include "core/json.h"
#include "ingest/activity_scan.h"
#include "ingest/catalogue.h"
#include "training/form_series.h"

#include <QFileInfo>

#include <iostream>

namespace tw::inspect {

namespace {

void print(const Json &line) { std::cout << dumpCompact(line) << '\n'; }

// Metres as written in the keys: "1000", "21097.5".
std::string metresKey(double metres) { return toStd(QString::number(metres, 'g', 10)); }

// Entry i of the results belongs to entry i of the distances or durations. Those without a result
// are left out, so a short run simply has fewer keys.
Json bestsJson(const ActivityBests &bests) {
    Json distance = Json::object();
    for (std::size_t i = 0; i < bestDistanceMetres.size(); ++i)
        if (bests.seconds[i])
            distance[metresKey(bestDistanceMetres[i])] = *bests.seconds[i];
    Json power = Json::object();
    for (std::size_t i = 0; i < bestPowerSeconds.size(); ++i)
        if (bests.watts[i])
            power[std::to_string(bestPowerSeconds[i])] = *bests.watts[i];
    return Json{{"distance", distance}, {"power", power}};
}

} // namespace

// Skips unreadable files silently, so the list may be empty even when files were given.
QList<ImportedActivity> catalogueOf(const QStringList &files) {
    const QDateTime now = QDateTime::currentDateTime();
    QList<ImportedActivity> scanned;
    for (const QString &path : files)
        if (auto activity = readActivityFile(path, now))
            scanned.append(std::move(*activity));
    return mergeActivities(scanned, {}, {});
}

int bests(const QStringList &files) {
    if (files.isEmpty())
        return 2;
    const QDateTime now = QDateTime::currentDateTime();
    for (const QString &path : files) {
        const ActivityRead activity = readActivityFile(path, now);
        print(Json{{"file", toStd(QFileInfo(path).fileName())},
                   {"sport", activity ? Json(toStd(activity->sport)) : Json(nullptr)},
                   {"bests", activity ? bestsJson(activity->bests) : Json(nullptr)}});
    }
    return 0;
}

int form(const QStringList &args) {
    QStringList files;
    QDate until;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] != QLatin1String("--until")) {
            files << args[i];
            continue;
        }
        if (++i == args.size())
            return 2;
        // A date that does not read is refused, not ignored, so an invalid date after the loop can
        // only mean that no --until was given.
        until = QDate::fromString(args[i], Qt::ISODate);
        if (!until.isValid())
            return 2;
    }
    if (files.isEmpty())
        return 2;
    const QList<DayLoad> loads = activityLoads(catalogueOf(files), std::nullopt);
    // Without --until the series ends on the latest day with a load. An invalid QDate sorts before
    // valid ones, so the first load replaces it.
    if (!until.isValid())
        for (const DayLoad &load : loads)
            until = std::max(until, load.day);
    for (const FormDay &day : formSeries(loads, until))
        print(Json{{"date", toStd(day.date.toString(Qt::ISODate))},
                   {"load", day.load},
                   {"fitness", day.fitness},
                   {"fatigue", day.fatigue},
                   {"form", day.form},
                   {"ramp", day.ramp}});
    return 0;
}

} // namespace tw::inspect
