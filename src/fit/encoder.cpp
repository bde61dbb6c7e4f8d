/*
 * Builds a FIT file in memory. The constructor leaves room for the header, define() appends a
 * definition and remembers its layout under the local type, the write methods append data messages
 * in that layout, and finish() fills in the header and adds the CRC. A local type must be defined
 * before it is written, and finish() comes last because it gives the buffer away.
 */
#include "fit/encoder.h"

#include "fit/bytes.h"
#include "fit/crc.h"

#include <algorithm>
#include <cassert>

namespace tw::fit {
namespace {

constexpr std::uint8_t protocolVersion = 0x20; // 2.0: developer fields allowed
constexpr std::uint16_t profileVersion = 2100;

std::size_t headerSize(HeaderStyle style) { return style == HeaderStyle::short12 ? 12 : 14; }

// Keeps the low bytes of raw: 0x12345 stored in two bytes becomes 0x2345. The default case writes
// eight bytes, so size must be 1, 2, 4 or 8.
void storeNumber(std::uint8_t *p, std::uint64_t raw, std::size_t size, bool bigEndian) {
    switch (size) {
    case 1: *p = static_cast<std::uint8_t>(raw); break;
    case 2: bytes::store(p, static_cast<std::uint16_t>(raw), bigEndian); break;
    case 4: bytes::store(p, static_cast<std::uint32_t>(raw), bigEndian); break;
    default: bytes::store(p, raw, bigEndian); break;
    }
}

} // namespace

void FieldValue::writeTo(std::uint8_t *field, std::size_t size, BaseType type, bool bigEndian) const {
    if (kind_ == Kind::bytes) {
        // Longer content is cut to the field without a closing zero, shorter content is padded: in
        // five bytes, "ABC" gets two zeros and "ABCDEF" becomes "ABCDE".
        const std::size_t n = std::min(size, bytes_.size());
        std::copy_n(reinterpret_cast<const std::uint8_t *>(bytes_.data()), n, field);
        std::fill(field + n, field + size, std::uint8_t{0});
        return;
    }
    // Every element of an array field gets the value.
    const std::size_t element = baseTypeSize(type);
    const std::uint64_t raw = kind_ == Kind::number ? raw_ : invalidValue(type);
    for (std::size_t at = 0; at + element <= size; at += element)
        storeNumber(field + at, raw, element, bigEndian);
}

Encoder::Encoder(HeaderStyle style) : style_(style), out_(headerSize(style), 0) {}

void Encoder::define(std::uint8_t localType, std::uint16_t message, std::span<const FieldDefinition> fields,
                     ByteOrder order, std::span<const DeveloperFieldDefinition> developerFields) {
    assert(localType < locals_.size() && fields.size() <= 255 && developerFields.size() <= 255);
    Local &local = locals_[localType];
    local.fields.assign(fields.begin(), fields.end());
    local.bigEndian = order == ByteOrder::big;
    // A local type can be defined again, so the sum must restart from zero.
    local.developerBytes = 0;

    const bool withDeveloperFields = !developerFields.empty();
    out_.push_back(static_cast<std::uint8_t>(0x40 | (withDeveloperFields ? 0x20 : 0) | localType));
    out_.push_back(0); // reserved
    out_.push_back(local.bigEndian ? 1 : 0);
    out_.resize(out_.size() + 2);
    // The message number follows the byte order just announced, unlike the header and CRCs, which
    // are little-endian throughout. The pointer is taken after the resize because growing may move
    // the buffer.
    bytes::store(out_.data() + out_.size() - 2, message, local.bigEndian);
    out_.push_back(static_cast<std::uint8_t>(fields.size()));
    for (const FieldDefinition &f : fields)
        out_.insert(out_.end(), {f.number, f.size, baseTypeByte(f.type)});
    if (withDeveloperFields) {
        // This count byte exists only when the header carries 0x20; a reader looks for it only
        // then.
        out_.push_back(static_cast<std::uint8_t>(developerFields.size()));
        for (const DeveloperFieldDefinition &f : developerFields) {
            out_.insert(out_.end(), {f.number, f.size, f.developerIndex});
            local.developerBytes += f.size;
        }
    }
}

void Encoder::write(std::uint8_t localType, std::span<const FieldValue> values,
                    std::span<const std::uint8_t> developerBytes) {
    assert(localType < locals_.size());
    out_.push_back(localType);
    writeBody(locals_[localType], values, developerBytes);
}

void Encoder::writeCompressed(std::uint8_t localType, std::uint8_t timeOffset, std::span<const FieldValue> values,
                              std::span<const std::uint8_t> developerBytes) {
    assert(localType < 4 && timeOffset < 32);
    // Two bits hold the local type and five the time offset, hence the limits 4 and 32. Local type
    // 2 at offset 5 gives 0x80 | 0x40 | 0x05 = 0xC5.
    out_.push_back(static_cast<std::uint8_t>(0x80 | (localType << 5) | timeOffset));
    writeBody(locals_[localType], values, developerBytes);
}

void Encoder::writeBody(const Local &local, std::span<const FieldValue> values,
                        std::span<const std::uint8_t> developerBytes) {
    assert(values.size() == local.fields.size() && developerBytes.size() == local.developerBytes);
    for (std::size_t i = 0; i < local.fields.size(); ++i) {
        const FieldDefinition &f = local.fields[i];
        const std::size_t at = out_.size();
        // The new bytes start as zero, so any that writeTo leaves untouched have a fixed value.
        out_.resize(at + f.size);
        if (i < values.size())
            values[i].writeTo(out_.data() + at, f.size, f.type, local.bigEndian);
    }
    out_.insert(out_.end(), developerBytes.begin(), developerBytes.end());
}

std::vector<std::uint8_t> Encoder::finish() {
    const std::size_t header = headerSize(style_);
    out_[0] = static_cast<std::uint8_t>(header);
    out_[1] = protocolVersion;
    bytes::store(out_.data() + 2, profileVersion, false);
    // The data size excludes the header and the file CRC, so it is taken before the CRC is
    // appended.
    bytes::store(out_.data() + 4, static_cast<std::uint32_t>(out_.size() - header), false);
    std::copy_n(".FIT", 4, out_.begin() + 8);
    // The header CRC covers the first 12 bytes, which must be final by now. The file CRC below
    // covers the header CRC as well, so it comes after.
    if (style_ == HeaderStyle::withCrc)
        bytes::store(out_.data() + 12, crc16(std::span(out_).first(12)), false);
    const std::uint16_t crc = crc16(out_);
    out_.resize(out_.size() + 2);
    bytes::store(out_.data() + out_.size() - 2, crc, false);
    return std::move(out_);
}

} // namespace tw::fit
