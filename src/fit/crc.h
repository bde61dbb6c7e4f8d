#pragma once

#include <cstdint>
#include <span>

namespace tw::fit {

// The FIT checksum (CRC-16, polynomial 0x8005 bit-reversed, initial value 0), continued from `crc`
// so that a long stream can be checked piece by piece.
std::uint16_t crc16(std::span<const std::uint8_t> data, std::uint16_t crc = 0);

} // namespace tw::fit
