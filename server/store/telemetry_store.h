#pragma once

#include <QString>

namespace tws {

class Database;

// The telemetry records as they came in, oldest first, together at most capBytes.
class TelemetryStore {
public:
    explicit TelemetryStore(const Database &database) : database_(database) {}

    // Appends one record; the oldest go while the sum of all is above the cap.
    void append(const QString &record, qint64 nowMs, qint64 capBytes) const;

private:
    const Database &database_;
};

} // namespace tws
