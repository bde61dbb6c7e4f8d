#pragma once

#include "core/records/gear_item.h"

class QWidget;

namespace tw::ui {

struct AppContext;

// The card of one registered bike or pair of shoes: its wear points with the kilometres
// worn since each was last done, and the buttons to add a point or delete the item.
QWidget *gearCard(AppContext &context, const GearItem &item);

} // namespace tw::ui
