#pragma once

#include "fit/base_type.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tw::fit {

struct FieldDefinition {
    std::uint8_t number;
    std::uint8_t size;
    BaseType type;
};

struct DeveloperFieldDefinition {
    std::uint8_t number;
    std::uint8_t size;
    std::uint8_t developerIndex;
};

enum class ByteOrder { little, big };

// 14 bytes with a header CRC, 14 bytes with the CRC left 0, or the older 12-byte header.
enum class HeaderStyle { withCrc, zeroCrc, short12 };

// A raw field value as stored (before scale and offset): an integer or the bit pattern of a
// float, bytes written as they are and padded with zeros to the field size (strings), or, when
// default-constructed, the base type's invalid value.
class FieldValue {
public:
    FieldValue() = default;
    template <std::integral T> FieldValue(T raw) : kind_(Kind::number), raw_(static_cast<std::uint64_t>(raw)) {}
    FieldValue(std::string_view bytes) : kind_(Kind::bytes), bytes_(bytes) {}

    // Writes the value into a field of the given size.
    void writeTo(std::uint8_t *field, std::size_t size, BaseType type, bool bigEndian) const;

private:
    enum class Kind { invalid, number, bytes };
    Kind kind_ = Kind::invalid;
    std::uint64_t raw_ = 0;
    std::string_view bytes_;
};

// Writes one FIT file: header, definition and data messages in the order given, file CRC.
class Encoder {
public:
    explicit Encoder(HeaderStyle style = HeaderStyle::withCrc);

    void define(std::uint8_t localType, std::uint16_t message, std::span<const FieldDefinition> fields,
                ByteOrder order = ByteOrder::little, std::span<const DeveloperFieldDefinition> developerFields = {});

    // One value per defined field, in definition order, then the developer fields' bytes.
    void write(std::uint8_t localType, std::span<const FieldValue> values,
               std::span<const std::uint8_t> developerBytes = {});

    // The same under a compressed timestamp header: local types 0 to 3, the low five bits of the time.
    void writeCompressed(std::uint8_t localType, std::uint8_t timeOffset, std::span<const FieldValue> values,
                         std::span<const std::uint8_t> developerBytes = {});

    // Completes the header and appends the file CRC; the encoder is spent afterwards.
    std::vector<std::uint8_t> finish();

private:
    struct Local {
        std::vector<FieldDefinition> fields;
        bool bigEndian = false;
        std::size_t developerBytes = 0;
    };

    void writeBody(const Local &local, std::span<const FieldValue> values,
                   std::span<const std::uint8_t> developerBytes);

    HeaderStyle style_;
    std::array<Local, 16> locals_;
    std::vector<std::uint8_t> out_;
};

} // namespace tw::fit
