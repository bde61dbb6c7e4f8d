#include "fit/base_type.h"

#include "fit/bytes.h"

#include <array>
#include <cmath>

namespace tw::fit {
namespace {

struct Traits {
    std::uint8_t size;
    bool isSigned;
    bool isFloat;
    std::uint64_t invalid;
};

// Indexed by the base type number.
constexpr std::array<Traits, 17> traits{{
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

const Traits &traitsOf(BaseType type) { return traits[static_cast<std::size_t>(type)]; }

std::uint64_t loadRaw(const std::uint8_t *p, std::size_t size, bool bigEndian) {
    switch (size) {
    case 1: return *p;
    case 2: return bytes::load<std::uint16_t>(p, bigEndian);
    case 4: return bytes::load<std::uint32_t>(p, bigEndian);
    default: return bytes::load<std::uint64_t>(p, bigEndian);
    }
}

std::int64_t signExtended(std::uint64_t raw, std::size_t size) {
    const unsigned unused = 64 - 8 * static_cast<unsigned>(size);
    return static_cast<std::int64_t>(raw << unused) >> unused;
}

std::optional<double> finite(double v) {
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

std::size_t baseTypeSize(BaseType type) { return traitsOf(type).size; }

std::uint8_t baseTypeByte(BaseType type) {
    const auto number = static_cast<std::uint8_t>(type);
    return traitsOf(type).size > 1 ? static_cast<std::uint8_t>(number | 0x80) : number;
}

std::uint64_t invalidValue(BaseType type) { return traitsOf(type).invalid; }

std::optional<double> readNumber(const std::uint8_t *field, std::size_t size, std::uint8_t baseTypeByte,
                                 bool bigEndian) {
    const std::size_t number = baseTypeByte & 0x1F;
    if (number >= traits.size() || number == static_cast<std::size_t>(BaseType::String))
        return std::nullopt;
    const Traits &t = traits[number];
    if (size < t.size)
        return std::nullopt;
    const std::uint64_t raw = loadRaw(field, t.size, bigEndian);
    if (raw == t.invalid)
        return std::nullopt;
    if (t.isFloat) {
        if (t.size == 4)
            return finite(std::bit_cast<float>(static_cast<std::uint32_t>(raw)));
        return finite(std::bit_cast<double>(raw));
    }
    if (t.isSigned)
        return static_cast<double>(signExtended(raw, t.size));
    return static_cast<double>(raw);
}

} // namespace tw::fit
