// tidewren-inspect: runs the application's own import, planning and export code and prints
// JSON, for support ("why is my file not imported?"), benchmarks and tests.
#include "app/inspect_race.h"
#include "app/inspect_training_load.h"
#include "core/app_state.h"
#include "core/clock.h"
#include "core/json.h"
#include "core/store.h"
#include "ingest/activity_scan.h"
#include "ingest/folder_listing.h"
#include "ingest/gpx_route.h"
#include "ingest/import_folder.h"
#include "ingest/zip_import.h"
#include "platform/process_exit.h"
#include "routes/route_analysis.h"
#include "routes/route_estimate.h"
#include "training/planner.h"
#include "training/workout_export.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFileInfo>

#include <iostream>
#include <utility>

namespace {

using namespace tw;

// Ends the line with a plain newline, which does not flush; main flushes stdout once after run
// returns. One compact value per line lets a caller read the output line by line.
void print(const Json &line) { std::cout << dumpCompact(line) << '\n'; }

// A failed read becomes JSON null; inspectActivities then adds the reason beside it, so this
// function needs no error text of its own.
Json activityJson(const ActivityRead &a) {
    if (!a)
        return nullptr;
    // Starts as an array rather than an empty Json, so an activity without heart-rate samples
    // prints [] and readers can treat the field as a list in every activity.
    Json hr = Json::array();
    for (int v : a->hrSeries)
        hr.push_back(v);
    // startedAt goes out as milliseconds since the epoch, so the printed value does not depend on
    // the machine's locale or time zone.
    return Json{{"source", toStd(a->source)},
                {"sport", toStd(a->sport)},
                {"startedAt", a->startedAt.toMSecsSinceEpoch()},
                {"minutes", a->minutes},
                {"km", a->km},
                {"avgHr", a->avgHr},
                {"avgWatts", a->avgWatts},
                {"hrSeries", hr}};
}

// Latitude comes first, then longitude, then elevation. GeoJSON has longitude first, so a consumer
// must not feed these triples to it unchanged.
Json pointJson(const RoutePoint &p) { return Json::array({p.lat, p.lon, p.ele}); }

// The advice without supply points: the companion stays offline, so it says nothing of them.
Json routeJson(const std::optional<ImportedRoute> &r, const QString &sport) {
    if (!r)
        return nullptr;
    // first() and last() need a non-empty list, so a route that is present must hold at least one
    // point. With exactly one, both fields show the same point.
    return Json{{"name", toStd(r->name)},
                {"fileName", toStd(r->fileName)},
                {"points", r->points.size()},
                {"km", r->km},
                {"ascent", r->ascent},
                {"first", pointJson(r->points.first())},
                {"last", pointJson(r->points.last())},
                {"estimate", toStd(estimateFor(*r, sport))},
                {"analysis", toStd(analyzeRoute(*r, sport, std::nullopt))}};
}

// Cuts the folder off without touching the disk, so output stays the same wherever the files lie.
// Two files of one name in different folders get the same label and can be told apart by the order
// of their lines.
std::string fileName(const QString &path) { return toStd(QFileInfo(path).fileName()); }

// Returns 0 even when files are left out: a skipped file is an answer here, not a failure. Callers
// must look at the "skipped" field, not at the exit code.
int inspectActivities(const QStringList &files) {
    // Taken once before the loop, so all files of a run are judged against the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    for (const QString &path : files) {
        const ActivityRead activity = readActivityFile(path, now);
        Json line{{"file", fileName(path)}, {"activity", activityJson(activity)}};
        // The app's own words for a file it leaves out, as the athlete sees them in the feed.
        if (!activity)
            line["skipped"] = toStd(importSkipReasonText(activity.skipReason()));
        print(line);
    }
    return 0;
}

// The default sport applies when --sport is not given; routeArgsFrom overwrites it only with "Rad"
// or "Laufen".
struct RouteArgs {
    QStringList files;
    QString sport = QStringLiteral("Laufen");
};

// Files and "--sport Rad|Laufen" anywhere among them (the last one counts); absent when that does not read.
std::optional<RouteArgs> routeArgsFrom(const QStringList &args) {
    RouteArgs parsed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // Any argument other than --sport is taken as a file path, in the order given.
        if (args[i] != QLatin1String("--sport")) {
            parsed.files.append(args[i]);
            continue;
        }
        // Steps onto the flag's value. The size test must come first: with --sport as the last
        // argument, i now equals args.size() and args[i] would read past the end. For "a.gpx
        // --sport Rad", i goes from 1 to 2, Rad is stored, and the loop ends at 3.
        if (++i == args.size() || (args[i] != QLatin1String("Rad") && args[i] != QLatin1String("Laufen")))
            return std::nullopt;
        parsed.sport = args[i];
    }
    if (parsed.files.isEmpty())
        return std::nullopt;
    return parsed;
}

// A file that gives no route still prints its line, with "route" null, and the exit code stays 0.
int inspectRoutes(const RouteArgs &args) {
    for (const QString &path : args.files)
        print(Json{{"file", fileName(path)}, {"route", routeJson(readGpxRoute(path), args.sport)}});
    return 0;
}

// Runs the import on a private AppState. Each object is handed ones declared before it, so this
// order also makes destruction run from the folder back to the clock, and no reference outlives
// its target.
int scanFolder(const QString &dir) {
    FixedClock clock(QDateTime::currentDateTime());
    Store store(std::nullopt);
    AppState state(store, clock, {});
    ImportFolder folder(state, clock, dir, 0); // one look at what is there now
    QElapsedTimer elapsed;
    elapsed.start();
    // Blocks by running a local event loop until the coroutine ends, so it needs the
    // QCoreApplication that main creates. The lists in state are read only afterwards.
    QCoro::waitFor(folder.scan(ImportFolder::WaitFor::everything));
    // Read before any JSON is built, so the figure covers the scan alone.
    const qint64 elapsedMs = elapsed.elapsed();
    Json skipped = Json::array();
    for (const SkippedFile &file : *state.skippedFiles.get())
        skipped.push_back(Json{{"file", toStd(file.fileName)}, {"reason", toStd(importSkipReasonText(file.reason))}});
    // Activities and routes are reported as counts, skipped files one by one with their reason.
    print(Json{{"dir", toStd(dir)},
               {"activities", state.importedActivities.get()->size()},
               {"routes", state.importedRoutes.get()->size()},
               {"skipped", skipped},
               {"elapsedMs", elapsedMs}});
    return 0;
}

// Builds one array for the whole week, in the order of the week's entries, so the week command
// prints a single line.
Json weekJson(const Week &week) {
    Json days = Json::array();
    for (const PlannedDay &day : week)
        days.push_back(Json{{"day", day.day},
                            {"title", toStd(day.title)},
                            {"detail", toStd(day.detail)},
                            {"type", toStd(workoutTypeName(day.type))}});
    return days;
}

// All or nothing: one bad entry rejects the whole list. "2,,5" gives 2 and 5 because empty parts
// are dropped, while "2,8" and "2,x" give no value. Empty text gives an empty list, which is not
// the same as absent. Order and duplicates are kept.
std::optional<QList<int>> weekdaysFrom(const QString &text) {
    QList<int> days;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int day = part.toInt(&ok);
        if (!ok || day < 1 || day > 7)
            return std::nullopt;
        days.append(day);
    }
    return days;
}

// Compares with the names demoProfileName gives, so the spelling has one source. The match is
// exact, case included, and a new persona must be added to this list to be accepted.
std::optional<DemoProfile> personaFrom(const QString &name) {
    for (const DemoProfile profile : {DemoProfile::joris, DemoProfile::ilvana}) {
        if (demoProfileName(profile) == name)
            return profile;
    }
    return std::nullopt;
}

// Flags given as "--name value" pairs; absent on an unknown flag or a value that does not read.
// Unset inputs keep the app's defaults: demo mode, this week.
std::optional<PlanInputs> planInputsFromFlags(const QStringList &args) {
    // Only the week is set here; the other members keep the defaults of PlanInputs. No flags at
    // all is therefore valid input.
    PlanInputs inputs{.week = currentWeekNumber(QDateTime::currentDateTime())};
    // An odd count means a flag without its value. This check is what makes args[i + 1] below
    // valid.
    if (args.size() % 2 != 0)
        return std::nullopt;
    for (qsizetype i = 0; i < args.size(); i += 2) {
        const QString &flag = args[i];
        const QString &value = args[i + 1];
        // Starts true because the free-text flags have nothing to convert; the others overwrite it
        // with the result of their parsing.
        bool ok = true;
        if (flag == QLatin1String("--days")) {
            const auto days = weekdaysFrom(value);
            ok = days.has_value();
            // The empty fallback never reaches the planner: when days is absent, ok is false and
            // the check at the end of this pass drops inputs.
            inputs.trainingDays = days.value_or(QList<int>{});
        } else if (flag == QLatin1String("--sport")) {
            inputs.sport = value;
        } else if (flag == QLatin1String("--goal")) {
            inputs.goal = value;
        } else if (flag == QLatin1String("--longest")) {
            inputs.longestRun = value.toDouble(&ok);
        } else if (flag == QLatin1String("--persona")) {
            const auto persona = personaFrom(value);
            ok = persona.has_value();
            inputs.persona = persona.value_or(inputs.persona);
        } else if (flag == QLatin1String("--duathlon-second")) {
            inputs.duathlonSecond = value;
        } else if (flag == QLatin1String("--extras")) {
            inputs.extraSports = uniqueInOrder(value.split(u',', Qt::SkipEmptyParts));
        } else if (flag == QLatin1String("--week")) {
            inputs.week = value.toInt(&ok);
        } else {
            ok = false;
        }
        // One exit for every branch, unknown flags included. A flag given twice is no error: the
        // later value replaces the earlier.
        if (!ok)
            return std::nullopt;
    }
    return inputs;
}

// "--type T --title T --detail D" in any order, then the folder; the type is required.
std::optional<std::pair<PlannedDay, QString>> workoutFromArgs(QStringList args) {
    // Pairs plus one folder make an odd count, as in "--type base out" with 3. A lone folder
    // passes here and fails below for want of a type.
    if (args.size() % 2 != 1)
        return std::nullopt;
    // Removing the folder leaves an even number of arguments, so the loop can read pairs. The list
    // is taken by value because it is changed here.
    const QString dir = args.takeLast();
    PlannedDay day;
    // Kept apart from day.type, whose value alone would not tell whether --type was given.
    bool typed = false;
    for (qsizetype i = 0; i < args.size(); i += 2) {
        const QString &flag = args[i];
        const QString &value = args[i + 1];
        if (flag == QLatin1String("--type")) {
            const auto type = workoutTypeFromName(value);
            if (!type)
                return std::nullopt;
            day.type = *type;
            typed = true;
        } else if (flag == QLatin1String("--title")) {
            day.title = value;
        } else if (flag == QLatin1String("--detail")) {
            day.detail = value;
        } else {
            return std::nullopt;
        }
    }
    if (!typed)
        return std::nullopt;
    return std::pair{day, dir};
}

// The JSON line is printed on failure too, with the paths written and the error text; on success
// "error" is null. Unlike the other commands in this unit, a failure also shows in the exit code,
// as 1.
int exportWorkout(const PlannedDay &day, const QString &dir) {
    const WorkoutExport result = exportWorkoutFiles(day, dir, QDateTime::currentDateTime());
    Json written = Json::array();
    for (const QString &path : result.written)
        written.push_back(toStd(path));
    print(Json{{"written", written}, {"error", result.error ? Json(toStd(*result.error)) : Json(nullptr)}});
    return result.error ? 1 : 0;
}

// Goes to stderr, so stdout carries nothing but JSON. The 2 it returns is the same code the
// checked commands use for unusable arguments.
int usage() {
    std::cerr << "usage: tidewren-inspect activity FILE...\n"
                 "       tidewren-inspect bests FILE...\n"
                 "       tidewren-inspect form [--until YYYY-MM-DD] FILE...\n"
                 "       tidewren-inspect compare A B\n"
                 "       tidewren-inspect pacing --goal GOAL [--goal-time T] [--stock A,B] FILE...\n"
                 "       tidewren-inspect route FILE... [--sport Rad|Laufen]\n"
                 "       tidewren-inspect unzip ARCHIVE DIR\n"
                 "       tidewren-inspect scan DIR\n"
                 "       tidewren-inspect week [--days 2,3,4,5,7] [--sport S] [--goal G] [--longest KM]\n"
                 "                             [--persona joris|ilvana] [--duathlon-second D] [--extras A,B] [--week N]\n"
                 "       tidewren-inspect workout --type rest|base|quality|long|strength|brick [--title T]\n"
                 "                                [--detail D] OUTDIR\n";
    return 2;
}

int run(QStringList args) {
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    // Without files the condition fails and control falls through to the usage text at the end;
    // unzip and scan treat a wrong argument count the same way.
    if (command == QLatin1String("activity") && !args.isEmpty())
        return inspectActivities(args);
    // Commands that answer 2 for arguments they cannot use.
    const std::pair<QLatin1StringView, int (*)(const QStringList &)> checked[] = {
        {QLatin1StringView("bests"), inspect::bests},
        {QLatin1StringView("form"), inspect::form},
        {QLatin1StringView("compare"), inspect::compare},
        {QLatin1StringView("pacing"), inspect::pacing},
    };
    // The binding named run hides the enclosing function inside this loop, so run(args) calls the
    // table's function and does not recurse.
    for (const auto &[name, run] : checked) {
        if (command == name) {
            const int code = run(args);
            // A 2 becomes the usage text; other codes go out unchanged.
            return code == 2 ? usage() : code;
        }
    }
    if (command == QLatin1String("route")) {
        const auto routeArgs = routeArgsFrom(args);
        if (!routeArgs)
            return usage();
        return inspectRoutes(*routeArgs);
    }
    if (command == QLatin1String("unzip") && args.size() == 2) {
        print(Json{{"archive", fileName(args[0])}, {"written", extractTrainingFilesFromZip(args[0], args[1])}});
        return 0;
    }
    if (command == QLatin1String("scan") && args.size() == 1)
        return scanFolder(args[0]);
    if (command == QLatin1String("week")) {
        const auto inputs = planInputsFromFlags(args);
        if (!inputs)
            return usage();
        print(weekJson(generateWeek(*inputs)));
        return 0;
    }
    if (command == QLatin1String("workout")) {
        const auto workout = workoutFromArgs(args);
        if (!workout)
            return usage();
        return exportWorkout(workout->first, workout->second);
    }
    return usage();
}

} // namespace

// The inner block destroys the application object before stdout is flushed and finishRun gets the
// exit code.
int main(int argc, char *argv[]) {
    int code = 0;
    {
        QCoreApplication app(argc, argv);
        // Qt's argument list is used instead of argv, so paths arrive as QString; mid(1) drops the
        // program name.
        code = run(QCoreApplication::arguments().mid(1));
    }
    std::cout.flush();
    return tw::platform::finishRun(code);
}
