/*
 * Looks up a base type's size, definition byte and invalid bits in the shared table
 * detail::formats.
 */
#include "fit/base_type.h"

#include "fit/bytes.h"

#include <array>
#include <cmath>

namespace tw::fit {
namespace {

const NumberFormat &formatOf(BaseType type) { return detail::formats[static_cast<std::size_t>(type)]; }

} // namespace

std::size_t baseTypeSize(BaseType type) { return formatOf(type).size; }

std::uint8_t baseTypeByte(BaseType type) {
    const auto number = static_cast<std::uint8_t>(type);
    // Uint16 is 0x04 and two bytes wide, so it becomes 0x84; Uint8 stays 0x02.
    return formatOf(type).size > 1 ? static_cast<std::uint8_t>(number | 0x80) : number;
}

std::uint64_t invalidValue(BaseType type) { return formatOf(type).invalid; }

} // namespace tw::fit
