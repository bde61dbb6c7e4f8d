/*
 * Carries out the gear screen's changes as small edit functions handed to changeGear, which runs
 * them on a copy of the list, stores it and publishes it. Changes inside an item go through
 * editItems, and those to an existing wear point's values through editPoints on top of it. An id
 * that matches nothing leaves the items as they were, but the list is still stored and published.
 */
#include "gear/gear_edits.h"

#include "gear/gear_store.h"

#include <functional>

namespace tw {

namespace {

// The lambdas here capture by reference, which works because changeGear calls the edit before it
// returns.
void editItems(AppState &state, const QString &itemId, const std::function<void(GearItem &)> &edit) {
    changeGear(state, [&](QList<GearItem> &items) {
        for (GearItem &item : items)
            if (item.id == itemId)
                edit(item);
    });
}

void editPoints(AppState &state, const QString &itemId, const QString &pointId,
                const std::function<void(WearPoint &)> &edit) {
    editItems(state, itemId, [&](GearItem &item) {
        for (WearPoint &point : item.points)
            if (point.id == pointId)
                edit(point);
    });
}

} // namespace

void addGearItem(AppState &state, GearItem item) {
    // Moving out of the captured item relies on changeGear running the edit exactly once.
    changeGear(state, [&item](QList<GearItem> &items) { items.append(std::move(item)); });
}

void removeGearItem(AppState &state, const QString &itemId) {
    changeGear(state, [&](QList<GearItem> &items) {
        items.removeIf([&](const GearItem &item) { return item.id == itemId; });
    });
}

void addWearPoint(AppState &state, const QString &itemId, const WearPoint &point) {
    // Copied rather than moved, since more than one item may match.
    editItems(state, itemId, [&](GearItem &item) { item.points.append(point); });
}

void removeWearPoint(AppState &state, const QString &itemId, const QString &pointId) {
    editItems(state, itemId, [&](GearItem &item) {
        item.points.removeIf([&](const WearPoint &point) { return point.id == pointId; });
    });
}

void resetWearPoint(AppState &state, const QString &itemId, const QString &pointId, qint64 nowMs) {
    // Only the reset time moves; kmSinceReset then counts just the activities that started later.
    editPoints(state, itemId, pointId, [nowMs](WearPoint &point) { point.reset = nowMs; });
}

void setWearInterval(AppState &state, const QString &itemId, const QString &pointId, qint64 intervalKm) {
    editPoints(state, itemId, pointId, [intervalKm](WearPoint &point) { point.interval = intervalKm; });
}

} // namespace tw
