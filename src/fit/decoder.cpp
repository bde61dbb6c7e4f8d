/*
 * Walks FIT files lying back to back and checks each one's header and CRC before decoding its
 * messages. Records then passes once through the data region: a definition message stores a Layout
 * under its local type, and later data messages are measured by that Layout and handed to the
 * callback if requested. A definition must therefore precede its data. Callbacks may already have
 * run for earlier messages when decoding fails.
 */
#include "fit/decoder.h"

#include "fit/bytes.h"
#include "fit/crc.h"

#include <cstring>

namespace tw::fit {
namespace {

constexpr std::size_t localTypeCount = 16;
constexpr std::uint8_t compressedHeaderFlag = 0x80;
constexpr std::uint8_t definitionFlag = 0x40;
constexpr std::uint8_t developerDataFlag = 0x20;

// The layout of one local message type, as its latest definition message gave it.
struct Layout {
    bool defined = false;
    bool bigEndian = false;
    bool requested = false; // its message number is among the requested fields
    std::uint16_t number = 0;
    std::uint32_t size = 0; // bytes of a data message after its header
    // Kept apart from slots so that time is followed even through messages nobody requested.
    FieldSlot timestamp;
    FieldSlots slots{};
};

// The messages of one file's data region; local types and the time base start empty.
class Records {
public:
    // Stores views and a reference, no copies: the bytes, the request list and the handler must
    // outlive this object.
    Records(std::span<const std::uint8_t> data, std::span<const FieldSpec> requested,
            const MessageHandler &onMessage)
        : data_(data), requested_(requested), onMessage_(onMessage) {}

    bool decodeAll() {
        while (pos_ < data_.size()) {
            const std::uint8_t header = data_[pos_++];
            // Both flags are tested together because in a compressed header 0x40 is part of the
            // local type: 0xC5 is data of local type 2 with time offset 5, not a definition.
            const bool ok = (header & (compressedHeaderFlag | definitionFlag)) == definitionFlag
                                ? readDefinition(header)
                                : readData(header);
            if (!ok)
                return false;
        }
        return true;
    }

private:
    std::size_t remaining() const { return data_.size() - pos_; }

    bool readDefinition(std::uint8_t header) {
        constexpr std::size_t fixedPart = 5; // reserved, architecture, message number, field count
        if (remaining() < fixedPart)
            return false;
        const std::uint8_t *p = data_.data() + pos_;
        if (p[1] > 1)
            return false;
        Layout layout;
        layout.defined = true;
        layout.bigEndian = p[1] == 1;
        layout.number = bytes::load<std::uint16_t>(p + 2, layout.bigEndian);
        const std::size_t fieldCount = p[4];
        pos_ += fixedPart;
        for (const FieldSpec &spec : requested_)
            layout.requested = layout.requested || spec.message == layout.number;

        if (remaining() < 3 * fieldCount)
            return false;
        for (std::size_t f = 0; f < fieldCount; ++f, pos_ += 3) {
            const std::uint8_t *field = data_.data() + pos_;
            // layout.size is still the sum of the preceding fields, so it is this field's offset.
            // Fields of 4, 2 and 1 bytes get offsets 0, 4 and 6, and the size ends at 7.
            const FieldSlot slot{layout.size, field[1], false, numberFormat(field[1], field[2])};
            if (field[0] == timestampField && layout.timestamp.size == 0)
                layout.timestamp = slot;
            if (layout.requested)
                assignSlot(layout, field[0], slot);
            layout.size += slot.size;
        }

        if (header & developerDataFlag) {
            if (remaining() < 1)
                return false;
            const std::size_t developerCount = data_[pos_++];
            if (remaining() < 3 * developerCount)
                return false;
            // Developer fields are never read: only their sizes count.
            for (std::size_t f = 0; f < developerCount; ++f, pos_ += 3)
                layout.size += data_[pos_ + 1];
        }
        // Stored only after the whole definition was read; it replaces the local type's previous
        // layout entirely.
        layouts_[header & 0x0F] = layout;
        return true;
    }

    // Slots run parallel to the request list, so a field requested twice fills both entries. If a
    // definition repeats a field, the first one with a nonzero size wins.
    void assignSlot(Layout &layout, std::uint8_t fieldNumber, const FieldSlot &slot) const {
        for (std::size_t i = 0; i < requested_.size(); ++i) {
            const FieldSpec &spec = requested_[i];
            if (spec.message == layout.number && spec.number == fieldNumber && layout.slots[i].size == 0) {
                layout.slots[i] = slot;
                layout.slots[i].scaled = spec.scale != 1 || spec.offset != 0;
            }
        }
    }

    bool readData(std::uint8_t header) {
        const bool compressed = header & compressedHeaderFlag;
        const Layout &layout = layouts_[compressed ? (header >> 5) & 0x03 : header & 0x0F];
        // This one length check covers the reads of the body below and in the callback, since the
        // slots lie within layout.size.
        if (!layout.defined || remaining() < layout.size)
            return false;
        const std::uint8_t *body = data_.data() + pos_;
        pos_ += layout.size;

        std::optional<std::uint32_t> timestamp;
        // Runs for unrequested messages too; skipping them could miss a rollover and leave later
        // times 32 seconds short.
        if (compressed)
            timestamp = advanceTimestamp(header & 0x1F);
        if (layout.timestamp.size > 0) {
            // A valid timestamp field overrides the compressed time and becomes the base for later
            // offsets. The definition may give the field any numeric type, so the range check
            // keeps the cast to 32 bits defined.
            if (const auto t = readNumber(body + layout.timestamp.offset, layout.timestamp.format, layout.bigEndian);
                t && *t >= 0 && *t <= 0xFFFFFFFF) {
                lastTimestamp_ = static_cast<std::uint32_t>(*t);
                timestamp = lastTimestamp_;
            }
        }
        if (layout.requested)
            onMessage_(Message(layout.number, body, layout.bigEndian, layout.slots, requested_, timestamp));
        return true;
    }

    // A compressed header carries the low five bits of the time; a smaller value than the last
    // one means those bits rolled over.
    std::uint32_t advanceTimestamp(std::uint32_t offset) {
        // With a last time of 62 (low bits 30), offset 31 gives 63, while offset 2 is smaller than
        // 30 and gives 32 + 2 + 32 = 66.
        const std::uint32_t last = lastTimestamp_ & 0x1F;
        lastTimestamp_ = (lastTimestamp_ & ~std::uint32_t{0x1F}) + offset + (offset < last ? 0x20 : 0);
        return lastTimestamp_;
    }

    std::span<const std::uint8_t> data_;
    std::span<const FieldSpec> requested_;
    const MessageHandler &onMessage_;
    std::size_t pos_ = 0;
    std::uint32_t lastTimestamp_ = 0;
    std::array<Layout, localTypeCount> layouts_{};
};

// Where one FIT file's data lies: [begin, end), followed by its two-byte file CRC.
struct FileExtent {
    std::size_t begin;
    std::size_t end;
};

std::optional<FileExtent> readHeader(std::span<const std::uint8_t> bytes, std::size_t pos) {
    constexpr std::size_t shortHeader = 12;
    constexpr std::size_t longHeader = 14;
    // Needs pos to be at most bytes.size(), or the subtraction wraps; decode's loop condition
    // ensures it.
    const std::size_t rest = bytes.size() - pos;
    if (rest < shortHeader)
        return std::nullopt;
    const std::uint8_t *p = bytes.data() + pos;
    const std::size_t headerSize = p[0];
    if ((headerSize != shortHeader && headerSize != longHeader) || rest < headerSize + 2 ||
        std::memcmp(p + 8, ".FIT", 4) != 0)
        return std::nullopt;
    if (headerSize == longHeader) {
        // Zero means the writer did not compute one.
        const auto headerCrc = bytes::load<std::uint16_t>(p + 12, false);
        if (headerCrc != 0 && headerCrc != crc16(bytes.subspan(pos, shortHeader)))
            return std::nullopt;
    }
    const std::size_t dataSize = bytes::load<std::uint32_t>(p + 4, false);
    // The check above guaranteed headerSize + 2 bytes, so this cannot wrap. With 40 bytes left and
    // a 14-byte header, the data may take up to 24.
    if (dataSize > rest - headerSize - 2)
        return std::nullopt;
    return FileExtent{pos + headerSize, pos + headerSize + dataSize};
}

} // namespace

bool decode(std::span<const std::uint8_t> bytes, std::span<const FieldSpec> requested,
            const MessageHandler &onMessage) {
    // Each requested field needs its own entry in FieldSlots; a longer list would make assignSlot
    // index past the array.
    if (bytes.empty() || requested.size() > maxRequestedFields)
        return false;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const auto file = readHeader(bytes, pos);
        // The file CRC covers header and data. Its two bytes are sure to exist because readHeader
        // left room for them.
        if (!file || crc16(bytes.subspan(pos, file->end - pos)) !=
                         bytes::load<std::uint16_t>(bytes.data() + file->end, false))
            return false;
        Records records(bytes.subspan(file->begin, file->end - file->begin), requested, onMessage);
        if (!records.decodeAll())
            return false;
        // Whatever follows the CRC must be another complete file; stray trailing bytes make the
        // whole decode fail.
        pos = file->end + 2;
    }
    return true;
}

} // namespace tw::fit
