#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string_view>

namespace tw::xml {

// Strict, locale-independent reads of a whole text after trimming ASCII whitespace:
// "12abc", "1,5", NaN and infinities are not numbers; an optional leading '+' is allowed.
std::optional<double> parseReal(std::string_view text);
std::optional<int> parseInt(std::string_view text);

// The same for the text of an element; a null element, or one holding more than a few nodes, is
// no number.
std::optional<double> realIn(pugi::xml_node element);
std::optional<int> intIn(pugi::xml_node element);

} // namespace tw::xml
