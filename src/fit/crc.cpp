/*
 * Computes the checksum eight bytes per step from tables built at compile time, then takes the
 * last zero to seven bytes one at a time.
 */
#include "fit/crc.h"

#include "fit/bytes.h"

#include <array>

namespace tw::fit {
namespace {

// Eight tables so that eight bytes are folded in per step; byte-wise checking would
// cost more than decoding the messages themselves.
using Tables = std::array<std::array<std::uint16_t, 256>, 8>;

constexpr Tables makeTables() {
    Tables t{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ ((crc & 1u) ? 0xA001u : 0u);
        t[0][i] = static_cast<std::uint16_t>(crc);
    }
    // t[k][i] is the CRC of byte i followed by k zero bytes. Each table is derived from the one
    // before it, so k must rise.
    for (std::size_t k = 1; k < t.size(); ++k)
        for (unsigned i = 0; i < 256; ++i)
            t[k][i] = static_cast<std::uint16_t>((t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFu]);
    return t;
}

constexpr Tables tables = makeTables();

} // namespace

std::uint16_t crc16(std::span<const std::uint8_t> data, std::uint16_t crc) {
    const std::uint8_t *p = data.data();
    std::size_t n = data.size();
    for (; n >= 8; n -= 8, p += 8) {
        // Loading as little-endian on every host puts the first byte in the low bits, where the
        // running crc belongs. Seven bytes follow it, hence table 7; the last byte uses table 0.
        const std::uint64_t w = bytes::load<std::uint64_t>(p, false) ^ crc;
        crc = static_cast<std::uint16_t>(
            tables[7][w & 0xFF] ^ tables[6][(w >> 8) & 0xFF] ^ tables[5][(w >> 16) & 0xFF] ^
            tables[4][(w >> 24) & 0xFF] ^ tables[3][(w >> 32) & 0xFF] ^ tables[2][(w >> 40) & 0xFF] ^
            tables[1][(w >> 48) & 0xFF] ^ tables[0][w >> 56]);
    }
    for (; n > 0; --n, ++p)
        crc = static_cast<std::uint16_t>((crc >> 8) ^ tables[0][(crc ^ *p) & 0xFF]);
    return crc;
}

} // namespace tw::fit
