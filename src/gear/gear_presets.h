#pragma once

#include "core/records/gear_item.h"

#include <QList>
#include <QString>


namespace tw {

// A maintenance task offered when adding a wear point, with its usual interval.
struct WearPreset {
    QString name;
    int intervalKm;
};

// The tasks offered for an item of that sport, in order: a bike's ("rad") parts, or a pair of
// shoes' own; a chain is nothing a running shoe has.
const QList<WearPreset> &wearPresets(const QString &sport);

// How the chain of a new bike is kept, which sets its first wear point.
enum class ChainCare { oiled, waxed };

// A new item of the sport "rad" or "laufen" with the usual wear points, all reset at
// nowMs, the item and every point with an id of their own.
GearItem newGearItem(const QString &name, const QString &sport, ChainCare chain, qint64 nowMs);

// Intervals shorter than this are typing slips, not maintenance intervals.
inline constexpr int minWearIntervalKm = 10;

} // namespace tw
