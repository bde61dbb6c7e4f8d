#pragma once

#include "core/records/gear_item.h"

#include <QList>

#include <functional>

namespace tw {

class AppState;

// Writes userGear to the store key "userGear" (the JSON list as text), then hands
// observers a fresh list with the same items, so changes made in place show too.
void saveGear(AppState &state);

// Applies edit to a copy of userGear, stores the result and hands it to observers,
// which hear of the change once.
void changeGear(AppState &state, const std::function<void(QList<GearItem> &)> &edit);

// Fills userGear from the store once at start. A stored text that is no JSON list
// of valid items is left alone and userGear stays as it was.
void restoreGear(AppState &state);

} // namespace tw
