#pragma once

#include "fit/bytes.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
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

// How an element's bits become a number.
enum class NumberKind : std::uint8_t {
    None,
    Unsigned8, Unsigned16, Unsigned32, Unsigned64,
    Signed8, Signed16, Signed32, Signed64,
    Float32, Float64,
};

// How to read a field's first element as a number, worked out once per field definition so that
// reading it from every record is one jump, a load and a compare. Kind None: the field holds no
// number (an unknown or string type, or a field shorter than one element).
struct NumberFormat {
    std::uint8_t size = 0;
    NumberKind kind = NumberKind::None;
    std::uint64_t invalid = 0;
};

namespace detail {

using enum NumberKind;

// Indexed by the base type number.
inline constexpr std::array<NumberFormat, 17> formats{{
    {1, Unsigned8, 0xFF},                  // enum
    {1, Signed8, 0x7F},                    // sint8
    {1, Unsigned8, 0xFF},                  // uint8
    {2, Signed16, 0x7FFF},                 // sint16
    {2, Unsigned16, 0xFFFF},               // uint16
    {4, Signed32, 0x7FFFFFFF},             // sint32
    {4, Unsigned32, 0xFFFFFFFF},           // uint32
    {1, None, 0x00},                       // string
    {4, Float32, 0xFFFFFFFF},              // float32
    {8, Float64, 0xFFFFFFFFFFFFFFFF},      // float64
    {1, Unsigned8, 0x00},                  // uint8z
    {2, Unsigned16, 0x0000},               // uint16z
    {4, Unsigned32, 0x00000000},           // uint32z
    {1, Unsigned8, 0xFF},                  // byte
    {8, Signed64, 0x7FFFFFFFFFFFFFFF},     // sint64
    {8, Unsigned64, 0xFFFFFFFFFFFFFFFF},   // uint64
    {8, Unsigned64, 0x0000000000000000},   // uint64z
}};

// Absent numbers travel as NaN inside the reader: an optional at every step costs more than the
// reading itself. No element reads as NaN: integers cannot, and non-finite floats are absent.
inline constexpr double absent = std::numeric_limits<double>::quiet_NaN();

template <typename Bits, typename Value>
double integer(const std::uint8_t *field, std::uint64_t invalid, bool bigEndian) {
    const Bits bits = bytes::load<Bits>(field, bigEndian);
    return bits == static_cast<Bits>(invalid) ? absent : static_cast<double>(static_cast<Value>(bits));
}

template <typename Bits, typename Value>
double floatingPoint(const std::uint8_t *field, std::uint64_t invalid, bool bigEndian) {
    const Bits bits = bytes::load<Bits>(field, bigEndian);
    const double v = std::bit_cast<Value>(bits);
    return bits == static_cast<Bits>(invalid) || !std::isfinite(v) ? absent : v;
}

} // namespace detail

// The format of a field of `size` bytes with this base type byte from its definition.
inline NumberFormat numberFormat(std::size_t size, std::uint8_t baseTypeByte) {
    const std::size_t number = baseTypeByte & 0x1F;
    if (number >= detail::formats.size())
        return {};
    const NumberFormat &format = detail::formats[number];
    return size < format.size ? NumberFormat{} : format;
}

// The first element of a field in that format; NaN when the format holds no number, the element
// holds the type's invalid value, or a floating-point value is not finite. Inline: the importer
// reads several fields of every record, and a call for each shows.
inline double numberOrNaN(const std::uint8_t *field, const NumberFormat &format, bool bigEndian) {
    using namespace detail;
    switch (format.kind) {
    case NumberKind::None: return absent;
    case NumberKind::Unsigned8: return integer<std::uint8_t, std::uint8_t>(field, format.invalid, bigEndian);
    case NumberKind::Unsigned16: return integer<std::uint16_t, std::uint16_t>(field, format.invalid, bigEndian);
    case NumberKind::Unsigned32: return integer<std::uint32_t, std::uint32_t>(field, format.invalid, bigEndian);
    case NumberKind::Unsigned64: return integer<std::uint64_t, std::uint64_t>(field, format.invalid, bigEndian);
    case NumberKind::Signed8: return integer<std::uint8_t, std::int8_t>(field, format.invalid, bigEndian);
    case NumberKind::Signed16: return integer<std::uint16_t, std::int16_t>(field, format.invalid, bigEndian);
    case NumberKind::Signed32: return integer<std::uint32_t, std::int32_t>(field, format.invalid, bigEndian);
    case NumberKind::Signed64: return integer<std::uint64_t, std::int64_t>(field, format.invalid, bigEndian);
    case NumberKind::Float32: return floatingPoint<std::uint32_t, float>(field, format.invalid, bigEndian);
    case NumberKind::Float64: return floatingPoint<std::uint64_t, double>(field, format.invalid, bigEndian);
    }
    return absent;
}

// NaN as absent.
inline std::optional<double> unlessNaN(double v) {
    if (std::isnan(v))
        return std::nullopt;
    return v;
}

// The same as numberOrNaN, absent instead of NaN.
inline std::optional<double> readNumber(const std::uint8_t *field, const NumberFormat &format, bool bigEndian) {
    return unlessNaN(numberOrNaN(field, format, bigEndian));
}

// The first element of a field as a number. Absent when the base type byte names no known type,
// the type is a string, the field is shorter than one element, the element holds the type's
// invalid value, or a floating-point value is not finite.
inline std::optional<double> readNumber(const std::uint8_t *field, std::size_t size, std::uint8_t baseTypeByte,
                                        bool bigEndian) {
    return readNumber(field, numberFormat(size, baseTypeByte), bigEndian);
}

} // namespace tw::fit
