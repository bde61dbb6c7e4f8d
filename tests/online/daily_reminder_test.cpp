/*
 * Runs maybeDailyReminder with a store on a temporary state folder, a fixed clock and a recording
 * callback in place of a real notification. Each AppRun is one application start; the day last
 * reminded lies in the store, which is how a second start on the same folder knows to stay quiet.
 * The tests cover the text shown, the once-a-day rule, a new day, and the conditions under which
 * nothing is shown or stored.
 */
#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "online/daily_reminder.h"
#include "support/temp_env.h"
#include "training/plan_inputs.h"
#include "training/planner.h"

#include <gtest/gtest.h>

#include <functional>

namespace tw {
namespace {

const QString dayKey = QStringLiteral("lastReminderDay");

struct Shown {
    QString title;
    QString body;
    std::optional<QString> storedDay; // the store's day when the notification came
};

struct Recorder {
    const Store *store = nullptr;
    QList<Shown> shown;
};

// Reading the store inside the callback captures the order of events: a day written only after
// showing would be recorded here as absent.
QCoro::Task<> record(Recorder *recorder, QString title, QString body) {
    recorder->shown.append({title, body, recorder->store->getString(dayKey)});
    co_return;
}

// Thursday 5 March 2026; the profile trains Monday and Thursday.
const QDateTime thursday(QDate(2026, 3, 5), QTime(7, 15));
const QDateTime wednesday(QDate(2026, 3, 4), QTime(7, 15));

// One start of the application on the temporary state folder, as a real runner.
struct AppRun {
    explicit AppRun(const QString &dir, const QDateTime &now) : store(dir), clock(now) {
        test::runTask(store.init());
        recorder.store = &store;
        state.userSport.set(QStringLiteral("Laufen"));
        state.trainingDays.set(makeShared<QList<int>>(QList<int>{1, 4}));
    }
    // Waits for the write to finish before the store goes, so the next start on this folder finds
    // the day there.
    ~AppRun() { store.pendingWrite().waitForFinished(); }
    void remind() { test::runTask(maybeDailyReminder(state, clock, std::bind_front(record, &recorder))); }
    // dayOfWeek() counts from 1 for Monday and the list from 0, so Thursday is at index 4 - 1 = 3.
    PlannedDay plannedToday() const {
        return generateWeek(planInputsFrom(state, clock.now())).at(clock.now().date().dayOfWeek() - 1);
    }

    // The initializer of state uses store and clock, so both must stay declared before it.
    Store store;
    FixedClock clock;
    AppState state{store, clock, {}};
    Recorder recorder;
};

TEST(DailyReminder, DayText) {
    EXPECT_EQ(reminderDayText(QDate(2026, 3, 5)), QStringLiteral("2026-3-5"));
    EXPECT_EQ(reminderDayText(QDate(2026, 12, 16)), QStringLiteral("2026-12-16"));
}

TEST(DailyReminder, TrainingDayShowsThePlannedWorkoutOnceADay) {
    test::TempHome home;
    {
        AppRun first(home.stateDir(), thursday);
        const PlannedDay planned = first.plannedToday();
        ASSERT_NE(planned.type, WorkoutType::rest);
        // The reminder tells the generated plan, not a day the athlete changed.
        first.state.planOverrides.set(makeShared<QMap<int, PlannedDay>>(
            QMap<int, PlannedDay>{{4, {4, QStringLiteral("Verschoben"), QStringLiteral("—"), WorkoutType::base}}}));

        first.remind();

        ASSERT_EQ(first.recorder.shown.size(), 1);
        EXPECT_EQ(first.recorder.shown[0].title, QStringLiteral("Heute: ") + planned.title);
        EXPECT_EQ(first.recorder.shown[0].body, planned.detail);
        EXPECT_EQ(first.recorder.shown[0].storedDay, QStringLiteral("2026-3-5")); // stored before showing
    }
    // One hour later on the same date. The first run is already destroyed, so only the folder can
    // tell this one about the earlier reminder.
    AppRun second(home.stateDir(), thursday.addSecs(3600));
    second.remind();
    EXPECT_TRUE(second.recorder.shown.isEmpty());
}

TEST(DailyReminder, ANewDayRemindsAgain) {
    test::TempHome home;
    AppRun run(home.stateDir(), thursday);
    run.store.set(dayKey, "2026-3-4");
    run.remind();
    EXPECT_EQ(run.recorder.shown.size(), 1);
    EXPECT_EQ(run.store.getString(dayKey), QStringLiteral("2026-3-5"));
}

TEST(DailyReminder, NothingShownOrStored) {
    struct Case {
        const char *name;
        QDateTime now;
        std::function<void(AppState &)> prepare;
    };
    // Each case changes one thing about a start that would remind: Wednesday is not among the
    // training days 1 and 4, the sport is cleared, or notifications are off. The folder is new
    // each time, so no stored day can be the reason for the silence.
    const Case cases[] = {
        {"rest day", wednesday, [](AppState &) {}},
        {"demo persona", thursday, [](AppState &s) { s.userSport.set(std::nullopt); }},
        {"reminder off", thursday, [](AppState &s) { s.notificationsEnabled.set(false); }},
    };
    for (const Case &c : cases) {
        test::TempHome home;
        AppRun run(home.stateDir(), c.now);
        c.prepare(run.state);
        run.remind();
        EXPECT_TRUE(run.recorder.shown.isEmpty()) << c.name;
        EXPECT_EQ(run.store.getString(dayKey), std::nullopt) << c.name;
    }
}

} // namespace
} // namespace tw
