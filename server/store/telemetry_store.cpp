/*
 * Stores a telemetry record and trims the oldest ones, all in one transaction, so the table and
 * the byte total kept in the counters row change together and checking the cap needs no sum over
 * the table.
 */
#include "store/telemetry_store.h"

#include "store/database.h"

#include <QVariantList>

namespace tws {

namespace {
constexpr int dropBatch = 500;
} // namespace

void TelemetryStore::append(const QString &record, qint64 nowMs, qint64 capBytes) const {
    const qint64 bytes = record.toUtf8().size();
    Transaction transaction(database_, database_.connection());
    const QSqlDatabase &db = transaction.db();
    run(db, QStringLiteral("INSERT INTO telemetry (received_at, record, bytes) VALUES (?, ?, ?)"),
        {nowMs, record, bytes});
    QSqlQuery &total = run(db,
                          QStringLiteral("UPDATE counters SET value = value + ? WHERE name = 'telemetry_bytes' "
                                         "RETURNING value"),
                          {bytes});
    qint64 stored = total.next() ? total.value(0).toLongLong() : 0;
    total.finish();
    // A batch may not free enough, so this repeats. With a cap of 100, 130 stored and oldest
    // records of 20 each, two go and 90 remain. A record larger than the cap goes too.
    while (stored > capBytes) {
        QSqlQuery &oldest = run(db, QStringLiteral("SELECT id, bytes FROM telemetry ORDER BY id LIMIT ?"), {dropBatch});
        qint64 lastId = -1;
        qint64 dropped = 0;
        while (oldest.next() && stored - dropped > capBytes) {
            lastId = oldest.value(0).toLongLong();
            dropped += oldest.value(1).toLongLong();
        }
        oldest.finish();
        // Ends the loop when no row is left although the counter is still above the cap.
        if (lastId < 0)
            break;
        run(db, QStringLiteral("DELETE FROM telemetry WHERE id <= ?"), {lastId});
        run(db, QStringLiteral("UPDATE counters SET value = value - ? WHERE name = 'telemetry_bytes'"), {dropped});
        stored -= dropped;
    }
    transaction.commit();
}

} // namespace tws
