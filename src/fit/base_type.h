#pragma once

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

// The first element of a field as a number. Absent when the base type byte names no known type,
// the type is a string, the field is shorter than one element, the element holds the type's
// invalid value, or a floating-point value is not finite.
std::optional<double> readNumber(const std::uint8_t *field, std::size_t size, std::uint8_t baseTypeByte,
                                 bool bigEndian);

} // namespace tw::fit
