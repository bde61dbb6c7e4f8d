#pragma once

#include <QString>

namespace tw {

// A figure as German texts write it: a decimal comma and a thousands point ("1.234,5"), rounded
// half away from zero to the decimals given.
QString germanNumber(double value, int decimals);

} // namespace tw
