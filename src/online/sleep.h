#pragma once

#include "core/records/online_records.h"

#include <QByteArray>
#include <QString>

#include <qcorotask.h>

#include <optional>

namespace tw {

class AppState;

// Files above this size are not read as sleep records.
inline constexpr qint64 sleepFileLimit = 5'242'880;

// One GarminDB sleep file: {"dailySleepDTO": {...}} or the day object itself. Absent
// when it is no JSON object, the sleep time is missing or lies outside 60..960 minutes.
std::optional<SleepInfo> parseSleepRecord(const QByteArray &json);

// The newest *.json directly in folder (strictly newer wins, so the first of equally
// new files stays), decoded; absent when there is none or it is too large. Blocking.
std::optional<SleepInfo> readLatestSleep(const QString &folder);

// With the athlete's consent, sets sleepInfo from the GarminDB "Sleep" folder; the
// folder is read on a worker thread. Keeps the previous value on any failure.
QCoro::Task<> loadLatestSleep(AppState &state);

} // namespace tw
