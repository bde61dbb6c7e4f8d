#pragma once

#include "core/records/gear_item.h"

#include <QString>

namespace tw {

class AppState;

// The changes the gear screen makes. Each is stored at once and heard by observers once;
// items and points are found by id, and every match is changed.
void addGearItem(AppState &state, GearItem item);
void removeGearItem(AppState &state, const QString &itemId);
void addWearPoint(AppState &state, const QString &itemId, const WearPoint &point);
void removeWearPoint(AppState &state, const QString &itemId, const QString &pointId);
// Wear starts again from nothing with the next activity after nowMs.
void resetWearPoint(AppState &state, const QString &itemId, const QString &pointId, qint64 nowMs);
void setWearInterval(AppState &state, const QString &itemId, const QString &pointId, qint64 intervalKm);

} // namespace tw
