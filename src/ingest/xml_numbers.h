#pragma once

#include <optional>
#include <string_view>

namespace tw::xml {

// Strict, locale-independent reads of a whole text after trimming ASCII whitespace:
// "12abc", "1,5", NaN and infinities are not numbers; an optional leading '+' is allowed.
std::optional<double> parseReal(std::string_view text);
std::optional<int> parseInt(std::string_view text);

} // namespace tw::xml
