#pragma once

#include "core/json.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tw::test {

// Runs a Node test oracle as `node SCRIPT NODE_MODULES ARGUMENTS...` and returns the JSON array
// it printed; nothing, after a test failure that says why, when node or the script fails.
std::optional<Json> runNodeOracle(const QString &script, const QStringList &arguments);

} // namespace tw::test
