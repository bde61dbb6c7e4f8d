#pragma once

#include <optional>

namespace tw::platform {

// Whether the desktop asks applications for a dark theme; absent when the
// platform has no such setting we can read (the caller then looks at the
// desktop's palette).
std::optional<bool> systemPrefersDark();

} // namespace tw::platform
