#pragma once

#include <QStringList>

namespace tw {

// The start destination from "--screen=N": clamped to 0..7, text that is not a
// number gives 0, the last such argument wins; 0 without one.
int initialScreenFrom(const QStringList &arguments);

} // namespace tw
