#pragma once

#include "fit/base_type.h"
#include "fit/profile.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace tw::fit {

// The most fields one decode can ask for.
inline constexpr std::size_t maxRequestedFields = 16;

// Where a requested field sits in a data message and how to read it; size 0 when the message
// does not carry it.
struct FieldSlot {
    std::uint32_t offset = 0;
    std::uint8_t size = 0;
    bool scaled = false; // its profile entry has a scale or an offset
    NumberFormat format;
};

using FieldSlots = std::array<FieldSlot, maxRequestedFields>;

// One data message, valid only while the decoder's callback runs.
class Message {
public:
    Message(std::uint16_t number, const std::uint8_t *body, bool bigEndian, const FieldSlots &slots,
            std::span<const FieldSpec> requested, std::optional<std::uint32_t> timestamp)
        : number_(number), bigEndian_(bigEndian), body_(body), slots_(&slots), requested_(requested),
          timestamp_(timestamp) {}

    // The global message number.
    std::uint16_t number() const { return number_; }

    // Requested field `index` (its position in the request list) after the profile's scale and
    // offset; absent when the message does not carry it or it holds no valid number.
    std::optional<double> value(std::size_t index) const { return unlessNaN(numberOrNaN(index)); }

    // The same with NaN for absent, for fields read from every record.
    double numberOrNaN(std::size_t index) const {
        if (index >= requested_.size())
            return detail::absent;
        const FieldSlot &slot = (*slots_)[index];
        const double raw = fit::numberOrNaN(body_ + slot.offset, slot.format, bigEndian_);
        // Most fields are neither scaled nor offset; a division per record field is no small cost.
        if (!slot.scaled)
            return raw;
        const FieldSpec &spec = requested_[index];
        return raw / spec.scale - spec.offset;
    }

    // Seconds since the FIT epoch, from the timestamp field or a compressed timestamp header.
    std::optional<std::uint32_t> timestamp() const { return timestamp_; }

private:
    std::uint16_t number_;
    bool bigEndian_;
    const std::uint8_t *body_;
    const FieldSlots *slots_;
    std::span<const FieldSpec> requested_;
    std::optional<std::uint32_t> timestamp_;
};

using MessageHandler = std::function<void(const Message &)>;

// Decodes one FIT file or several back to back and calls `onMessage`, in file order, for every
// data message whose number appears in `requested`; all other content is skipped by its size.
// False when the bytes are empty, not FIT, truncated or structurally broken, or when a header or
// file CRC does not match; the caller then discards whatever it was handed. A wrong file CRC
// counts as broken even when the structure is intact: nothing tells which bytes are damaged.
bool decode(std::span<const std::uint8_t> bytes, std::span<const FieldSpec> requested,
            const MessageHandler &onMessage);

} // namespace tw::fit
