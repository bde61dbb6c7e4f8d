#pragma once

#include "core/json.h"
#include "core/records/gear_item.h"

#include <optional>

namespace tw {

// {"id","n","s","p"} with "p" a list of {"id","n","i","r"}, members in this order.
Json gearItemToJson(const GearItem &item);
// Missing or null "n", "s", "p", "i", "r" take the record's defaults; "i" and "r" take any
// number and drop the fraction. Absent when it is no object, an "id" is not text or a
// member has the wrong kind.
std::optional<GearItem> gearItemFromJson(const Json &object);

// The stored form of all items: a JSON list in list order.
Json gearToJson(const QList<GearItem> &items);
// Absent unless the value is a list and every element converts.
std::optional<QList<GearItem>> gearFromJson(const Json &list);

} // namespace tw
