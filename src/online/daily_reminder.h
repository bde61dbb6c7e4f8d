#pragma once

#include <QDate>
#include <QString>

#include <qcorotask.h>

#include <functional>

namespace tw {

class AppState;
class Clock;

// Shows a notification with a title and a body; the app passes showSystemNotification.
using Notify = std::function<QCoro::Task<>(QString, QString)>;

// "2026-3-5": the store's "lastReminderDay" form, without leading zeros.
QString reminderDayText(const QDate &date);

// At most once per calendar day and only for a real profile with reminders on: when
// today's generated plan day is no rest day, remembers the day and notifies
// "Heute: <title>" with the day's detail. Remembering first keeps a failing
// notification from repeating that day.
QCoro::Task<> maybeDailyReminder(AppState &state, const Clock &clock, Notify notify);

} // namespace tw
