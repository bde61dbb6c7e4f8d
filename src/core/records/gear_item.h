/*
 * Plain value records for a piece of gear and the wear points it holds, compared member by member.
 */
#pragma once

#include <QList>
#include <QString>

namespace tw {

struct WearPoint {
    QString id;
    QString name = QStringLiteral("Wartung");
    qint64 interval = 500; // km
    qint64 reset = 0;      // ms since 1970-01-01 UTC

    bool operator==(const WearPoint &) const = default;
};

struct GearItem {
    QString id;
    QString name = QStringLiteral("Ausrüstung");
    QString sport = QStringLiteral("rad");
    QList<WearPoint> points;

    // The order of the points counts: the same points in another order compare unequal.
    bool operator==(const GearItem &) const = default;
};

} // namespace tw
