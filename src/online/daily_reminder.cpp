/*
 * Decides whether today's planned workout is announced, using the store to remember the last
 * announced day. The cheap checks come first, so the week is generated only when a reminder is
 * still due.
 */
#include "online/daily_reminder.h"

#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "training/plan_inputs.h"
#include "training/planner.h"

namespace tw {

namespace {

const QString lastReminderKey = QStringLiteral("lastReminderDay");

} // namespace

QString reminderDayText(const QDate &date) {
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QCoro::Task<> maybeDailyReminder(AppState &state, const Clock &clock, Notify notify) {
    if (!state.notificationsEnabled.get() || !isRealUser(state))
        co_return;
    const QDateTime now = clock.now();
    const QString today = reminderDayText(now.date());
    if (state.store().getString(lastReminderKey) == today)
        co_return;
    // Day overrides are left out on purpose: the reminder tells what the plan says.
    const Week week = generateWeek(planInputsFrom(state, now));
    // Qt counts Monday as 1, the week list starts at 0: a Wednesday (3) reads index 2.
    const PlannedDay day = week.value(now.date().dayOfWeek() - 1);
    // A rest day leaves the stored day untouched, so a later call today looks at the plan again.
    if (day.type == WorkoutType::rest)
        co_return;
    state.store().set(lastReminderKey, toStd(today));
    co_await notify(QStringLiteral("Heute: ") + day.title, day.detail);
}

} // namespace tw
