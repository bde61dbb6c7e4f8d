/*
 * Carries out what the athlete decides about a planned day: book it as done, skip it with a
 * reason, or export it as workout files. Done and skip copy the current collections, change the
 * copy and set it as the new state value, so cards that listen to the plan overrides follow
 * without being called from here. Export runs on a worker thread and reports back through a snack
 * bar on the window.
 */
#include "ui/screens/dashboard/dashboard_actions.h"

#include "core/app_state.h"
#include "core/clock.h"
#include "platform/paths.h"
#include "training/day_decisions.h"
#include "training/workout_export.h"
#include "ui/app_context.h"
#include "ui/dialogs/skip_dialog.h"
#include "ui/widgets/snack_bar.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {
constexpr int exportNoteMs = 6000;

// Logging is optional: without a hook the event is dropped. Events carry an empty JSON object as
// their data.
void logEvent(const AppContext &context, const QString &event) {
    if (context.services.logEvent)
        context.services.logEvent(event, Json::object());
}
} // namespace

QString exportedNote(const QStringList &paths) {
    QStringList names;
    for (const QString &path : paths)
        names << QFileInfo(path).fileName();
    // The folder comes from the first path alone, so the files are expected to lie side by side.
    // An empty list leaves both names and folder blank.
    const QString folder = paths.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(paths.first()).path());
    return u"Workout exportiert: "_s + names.join(u" + "_s) + u" → "_s + folder;
}

QString deviceHint(const QStringList &paths) {
    QStringList steps;
    for (const QString &path : paths) {
        // Lower-casing lets "A.FIT" match as well. Other kinds add no step, and with no step at
        // all the result is empty; otherwise it starts with ". " so that it can be appended to
        // exportedNote().
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == u"fit"_s)
            steps << u"FIT auf die Uhr (GARMIN/Workouts)"_s;
        else if (suffix == u"zwo"_s)
            steps << u"ZWO in Zwift importieren"_s;
    }
    return steps.isEmpty() ? QString() : u". "_s + steps.join(u", "_s) + u"."_s;
}

DashboardActions::DashboardActions(AppContext &context, QWidget *host) : context_(context), host_(host) {}

// The activity is in the state before the publish hook runs, and the day's override follows last.
// The list is copied and set anew rather than edited in place.
void DashboardActions::markDayDone(const PlannedDay &day) {
    AppState &state = context_.state;
    QList<ImportedActivity> manual = *state.manualActivities.get();
    manual.append(doneActivity(day, context_.clock.now()));
    state.manualActivities.set(makeShared<QList<ImportedActivity>>(std::move(manual)));
    if (state.hooks.publishActivities)
        state.hooks.publishActivities();
    state.planOverrides.set(makeShared<QMap<int, PlannedDay>>(overridesAfterDone(*state.planOverrides.get(), day)));
    if (host_)
        SnackBar::show(host_, u"Gebucht — "_s + day.title + u" ist im Feed. Stark gemacht."_s);
}

void DashboardActions::showSkipDialog(const PlannedDay &day) {
    if (!host_)
        return;
    // The dialog answers later, so the handler keeps its own copy of the day and a guarded pointer
    // to the window. It does not use host_, which may be gone by then.
    auto *dialog = new SkipDialog(day, host_->window());
    // The context outlives the dialog; this screen may not.
    QObject::connect(dialog, &SkipDialog::chosen, dialog,
                     [&context = context_, day, window = QPointer(host_->window())](const SkipOption &option) {
        logEvent(context, u"plan_skip"_s);
        AppState &state = context.state;
        state.planOverrides.set(makeShared<QMap<int, PlannedDay>>(
            overridesAfterSkip(*state.planOverrides.get(), day, option.reason, *state.trainingDays.get())));
        if (window)
            SnackBar::show(window, u"Plan angepasst: "_s + option.consequence);
    });
    dialog->open();
}

void DashboardActions::sendToDevice(const PlannedDay &day, bool withDeviceHint) {
    if (!host_)
        return;
    logEvent(context_, u"workout_export"_s);
    // The note belongs to the window: the athlete may have left the dashboard by the time it is written.
    QWidget *window = host_->window();
    // The window is both the watcher's parent and the connection's context: if it is destroyed
    // before the export ends, the watcher goes too and the handler does not run.
    auto *watcher = new QFutureWatcher<WorkoutExport>(window);
    QObject::connect(watcher, &QFutureWatcher<WorkoutExport>::finished, window, [watcher, window, withDeviceHint] {
        const WorkoutExport result = watcher->result();
        watcher->deleteLater();
        if (result.error) {
            SnackBar::show(window, *result.error);
            return;
        }
        QString note = exportedNote(result.written);
        if (withDeviceHint)
            note += deviceHint(result.written);
        SnackBar::show(window, note, exportNoteMs);
    });
    // Set after the connect, so a quick export cannot finish unnoticed. The arguments are
    // evaluated on this thread and copied for the worker, so the day need not outlive this call.
    watcher->setFuture(QtConcurrent::run(exportWorkoutFiles, day, platform::exportDir(), context_.clock.now()));
}

} // namespace tw::ui
