#pragma once

#include "core/json.h"

#include <optional>
#include <string>

namespace tw::test {

// Snapshot number n: a counter and a payload derived from it, large enough that
// a write takes a while and a torn file would show.
inline Json crashSnapshot(qint64 n) {
    return Json{{"n", n}, {"payload", std::string(32 * 1024, static_cast<char>('a' + n % 26))}};
}

// The number of the snapshot a whole state holds under "state"; absent for anything else.
inline std::optional<qint64> crashSnapshotIn(const Json &state) {
    if (!state.is_object() || !state.contains("state"))
        return std::nullopt;
    const Json &value = state.at("state");
    if (!value.is_object() || !value.contains("n") || !value.at("n").is_number_integer())
        return std::nullopt;
    const auto n = value.at("n").get<qint64>();
    return value == crashSnapshot(n) ? std::optional(n) : std::nullopt;
}

} // namespace tw::test
