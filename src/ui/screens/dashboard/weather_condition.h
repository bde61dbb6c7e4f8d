#pragma once

#include <QString>

namespace tw::ui {

// The WMO weather code in words ("Klar", "Regen", …) and as an outline icon name.
QString conditionLabel(int code);
QString conditionIcon(int code);

} // namespace tw::ui
