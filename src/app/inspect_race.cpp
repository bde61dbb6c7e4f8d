/*
 * Answers two commands with one JSON line each: a comparison of two activity files, and a race
 * plan drawn from the best efforts in a set of files. Each checks its arguments, leaves the
 * calculation to the training code and turns the outcome into JSON. Both return 2 for arguments
 * they cannot use, which the main program answers with its usage text. Absent values are printed
 * as null, so the keys of the outer object stay the same.
 */
#include "app/inspect_race.h"

#include "app/inspect_training_load.h"
#include "core/demo/demo_data.h"
#include "core/json.h"
#include "core/records/skipped_file.h"
#include "ingest/activity_scan.h"
#include "ingest/catalogue.h"
#include "training/duel_choice.h"
#include "training/race_pacing.h"

#include <QFileInfo>

#include <iostream>

namespace tw::inspect {

namespace {

void print(const Json &line) { std::cout << dumpCompact(line) << '\n'; }

Json optionalNumber(const std::optional<double> &value) { return value ? Json(*value) : Json(nullptr); }

// One side as the comparison shows it, with the load of an athlete without a profile.
Json duelSideJson(const QString &path, const ImportedActivity &activity) {
    const int load = trainingLoad(activity, std::nullopt);
    // Built only for its paceLabel(), so the pace reads as the application writes it.
    const DemoActivity shown{0, activity.sport, {}, activity.km, activity.minutes, activity.avgHr, load, {}};
    // An average heart rate of 0 means there is none and is printed as null, not as a measured
    // value.
    return Json{{"file", toStd(QFileInfo(path).fileName())},
                {"sport", toStd(activity.sport)},
                {"startedAt", toStd(activity.startedAt.toString(Qt::ISODate))},
                {"km", activity.km},
                {"minutes", activity.minutes},
                {"pace", toStd(shown.paceLabel())},
                {"avgHr", activity.avgHr > 0 ? Json(activity.avgHr) : Json(nullptr)},
                {"load", load}};
}

Json legJson(const RaceLeg &leg) {
    // Whatever is neither run nor bike is printed as "swim", so a new kind of leg needs its own
    // case here.
    const char *sport = leg.sport == LegSport::run ? "run" : leg.sport == LegSport::bike ? "bike" : "swim";
    return Json{{"sport", sport}, {"metres", leg.metres}};
}

Json timeJson(int seconds, double metres) {
    return Json{{"seconds", seconds}, {"paceSecondsPerKm", paceSecondsPerKm(seconds, metres)}};
}

// The safe, realistic and ambitious times all refer to the predicted distance, so their paces can
// be compared directly. "from" names the effort the prediction was made from.
Json runJson(const RunLegPlan &run) {
    const double metres = run.prediction.metres;
    return Json{{"metres", metres},
                {"from", Json{{"metres", run.prediction.fromMetres}, {"seconds", run.prediction.fromSeconds}}},
                {"safe", timeJson(run.safe, metres)},
                {"realistic", timeJson(run.prediction.seconds, metres)},
                {"ambitious", timeJson(run.ambitious, metres)},
                {"firstThirdMetres", run.firstThirdMetres},
                {"lastThirdFromMetres", run.lastThirdFromMetres}};
}

struct PacingArgs {
    QString goal;
    QString goalTime;
    QStringList stock;
    QStringList files;
};

// Flags and files may be mixed: "--goal G a.fit --stock A,B" gives the goal G, one file and two
// stock entries. An argument that is not one of the three flags counts as a file. A repeated flag
// replaces the earlier value.
std::optional<PacingArgs> pacingArgs(const QStringList &args) {
    PacingArgs parsed;
    bool hasGoal = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        const bool flag = arg == QLatin1String("--goal") || arg == QLatin1String("--goal-time") ||
                          arg == QLatin1String("--stock");
        if (!flag) {
            parsed.files << arg;
            continue;
        }
        // Steps to the value, which is taken as it stands; a flag at the very end has none and is
        // refused.
        if (++i == args.size())
            return std::nullopt;
        if (arg == QLatin1String("--goal")) {
            parsed.goal = args[i];
            hasGoal = true;
        } else if (arg == QLatin1String("--goal-time")) {
            parsed.goalTime = args[i];
        } else {
            parsed.stock = args[i].split(QLatin1Char(','), Qt::SkipEmptyParts);
        }
    }
    // The goal is required, but its text is not checked here; hasGoal tells an empty goal from a
    // missing one.
    if (!hasGoal || parsed.files.isEmpty())
        return std::nullopt;
    return parsed;
}

} // namespace

int compare(const QStringList &files) {
    if (files.size() != 2)
        return 2;
    const QDateTime now = QDateTime::currentDateTime();
    const ActivityRead a = readActivityFile(files[0], now);
    const ActivityRead b = readActivityFile(files[1], now);
    // Stops at the first file that cannot be read, so if both fail only the first is named. Past
    // this loop both results hold an activity and may be dereferenced.
    for (const auto &[path, activity] : {std::pair{files[0], &a}, std::pair{files[1], &b}})
        if (!*activity) {
            std::cerr << toStd(QFileInfo(path).fileName()) << ": " << toStd(importSkipReasonText(activity->skipReason()))
                      << "\n";
            return 1;
        }
    // Absent when neither side is picked, which prints as null.
    const auto lower = lowerHeartRate(a->avgHr, b->avgHr);
    print(Json{{"a", duelSideJson(files[0], *a)},
               {"b", duelSideJson(files[1], *b)},
               {"paceRow", toStd(paceRowLabel(a->sport))},
               {"lowerHeartRate", lower ? Json(*lower == DuelSide::a ? "A" : "B") : Json(nullptr)}});
    return 0;
}

int pacing(const QStringList &args) {
    const auto parsed = pacingArgs(args);
    if (!parsed)
        return 2;
    // The bests come from the merged catalogue of all files, not from a single one. Files that
    // cannot be read are left out without a message.
    const RacePacing plan = racePacing(parsed->goal, allTimeBests(catalogueOf(parsed->files)), parsed->stock);
    Json legs = Json::array();
    for (const RaceLeg &leg : plan.legs)
        legs.push_back(legJson(leg));
    Json runs = Json::array();
    for (const RunLegPlan &run : plan.runs)
        runs.push_back(runJson(run));
    Json fuel = nullptr;
    if (plan.fuel)
        fuel = Json{{"before", toStd(plan.fuel->before)},
                    {"during", toStd(plan.fuel->during)},
                    {"after", toStd(plan.fuel->after)}};
    // The goal time is only repeated in the output; it takes no part in the plan above.
    print(Json{{"goal", toStd(parsed->goal)},
               {"goalTime", parsed->goalTime.isEmpty() ? Json(nullptr) : Json(toStd(parsed->goalTime))},
               {"legs", legs},
               {"personal", plan.isPersonal()},
               {"runs", runs},
               {"unlockMetres", optionalNumber(plan.unlockMetres)},
               {"fuel", fuel}});
    return 0;
}

} // namespace tw::inspect
