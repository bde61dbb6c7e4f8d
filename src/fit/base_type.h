#pragma once

#include "fit/bytes.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace tw::fit {

// Base type numbers: the low five bits of the base type byte of a field definition.
enum class BaseType : std::uint8_t {
    Enum = 0x00,
    Sint8 = 0x01,
    Uint8 = 0x02,
    Sint16 = 0x03,
    Uint16 = 0x04,
    Sint32 = 0x05,
    Uint32 = 0x06,
    String = 0x07,
    Float32 = 0x08,
    Float64 = 0x09,
    Uint8z = 0x0A,
    Uint16z = 0x0B,
    Uint32z = 0x0C,
    Byte = 0x0D,
    Sint64 = 0x0E,
    Uint64 = 0x0F,
    Uint64z = 0x10,
};

// Bytes of one element of the type.
std::size_t baseTypeSize(BaseType type);

// The byte written in a field definition; multi-byte types carry the endian-ability flag 0x80.
std::uint8_t baseTypeByte(BaseType type);

// The type's invalid value as raw bits ("no value" in a field of that type).
std::uint64_t invalidValue(BaseType type);

// Inline: the importer reads several fields of every record, and a call for each shows.
namespace detail {

struct Traits {
    std::uint8_t size;
    bool isSigned;
    bool isFloat;
    std::uint64_t invalid;
};

// Indexed by the base type number.
inline constexpr std::array<Traits, 17> traits{{
    {1, false, false, 0xFF},                  // enum
    {1, true, false, 0x7F},                   // sint8
    {1, false, false, 0xFF},                  // uint8
    {2, true, false, 0x7FFF},                 // sint16
    {2, false, false, 0xFFFF},                // uint16
    {4, true, false, 0x7FFFFFFF},             // sint32
    {4, false, false, 0xFFFFFFFF},            // uint32
    {1, false, false, 0x00},                  // string
    {4, false, true, 0xFFFFFFFF},             // float32
    {8, false, true, 0xFFFFFFFFFFFFFFFF},     // float64
    {1, false, false, 0x00},                  // uint8z
    {2, false, false, 0x0000},                // uint16z
    {4, false, false, 0x00000000},            // uint32z
    {1, false, false, 0xFF},                  // byte
    {8, true, false, 0x7FFFFFFFFFFFFFFF},     // sint64
    {8, false, false, 0xFFFFFFFFFFFFFFFF},    // uint64
    {8, false, false, 0x0000000000000000},    // uint64z
}};

inline std::uint64_t loadRaw(const std::uint8_t *p, std::size_t size, bool bigEndian) {
    switch (size) {
    case 1: return *p;
    case 2: return bytes::load<std::uint16_t>(p, bigEndian);
    case 4: return bytes::load<std::uint32_t>(p, bigEndian);
    default: return bytes::load<std::uint64_t>(p, bigEndian);
    }
}

inline std::int64_t signExtended(std::uint64_t raw, std::size_t size) {
    const unsigned unused = 64 - 8 * static_cast<unsigned>(size);
    return static_cast<std::int64_t>(raw << unused) >> unused;
}

inline std::optional<double> finite(double v) {
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace detail

// The first element of a field as a number. Absent when the base type byte names no known type,
// the type is a string, the field is shorter than one element, the element holds the type's
// invalid value, or a floating-point value is not finite.
inline std::optional<double> readNumber(const std::uint8_t *field, std::size_t size, std::uint8_t baseTypeByte,
                                        bool bigEndian) {
    const std::size_t number = baseTypeByte & 0x1F;
    if (number >= detail::traits.size() || number == static_cast<std::size_t>(BaseType::String))
        return std::nullopt;
    const detail::Traits &t = detail::traits[number];
    if (size < t.size)
        return std::nullopt;
    const std::uint64_t raw = detail::loadRaw(field, t.size, bigEndian);
    if (raw == t.invalid)
        return std::nullopt;
    if (t.isFloat) {
        if (t.size == 4)
            return detail::finite(std::bit_cast<float>(static_cast<std::uint32_t>(raw)));
        return detail::finite(std::bit_cast<double>(raw));
    }
    if (t.isSigned)
        return static_cast<double>(detail::signExtended(raw, t.size));
    return static_cast<double>(raw);
}

} // namespace tw::fit
