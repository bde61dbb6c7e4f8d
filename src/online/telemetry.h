#pragma once

#include "core/json.h"
#include "core/serial_queue.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>

#include <qcorotask.h>

#include <optional>

class QNetworkProxy;

namespace tw {

class AppState;
class Clock;

// One usage event as the telemetry file and the server get it: ts, tester, app,
// os, event and, when there are any, props.
Json telemetryRecord(const QDateTime &now, const std::optional<QString> &testerId, const QString &event,
                     const Json &props);

// Above this size the file is moved aside to ".1" before the next line.
inline constexpr qint64 telemetryRotateAbove = 2'097'152;

// Opted-in usage events: appended to telemetry.jsonl in the state folder (off the
// UI thread, in order) and posted to the account server when one is set.
// Never reports a failure and never blocks the caller.
class Telemetry {
public:
    Telemetry(AppState &state, const Clock &clock, std::optional<QString> stateDir);

    void logEvent(const QString &event, const Json &props = Json::object());

    std::optional<QString> telemetryFile() const;

    // Copies the current file into exportDir as tidewren-testdaten-<tester>.txt; absent when there is none.
    QCoro::Task<std::optional<QString>> exportTelemetry(QString exportDir);

    // The last queued append; tests wait on it.
    QFuture<void> pendingWrite() const { return lastWrite_; }

private:
    void upload(const QByteArray &line);
    void send(const QUrl &url, const QNetworkProxy &proxy, const QByteArray &line);

    AppState &state_;
    const Clock &clock_;
    std::optional<QString> stateDir_;
    SerialQueue writer_;
    QFuture<void> lastWrite_;
    // Parent of the uploads still waiting for their head, so none outlives the logger.
    QObject uploads_;
};

} // namespace tw
