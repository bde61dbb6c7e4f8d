/*
 * Checks crc16 against the well-known check value, against a slow bitwise version over many slices
 * of a buffer, and for data handed over in two pieces.
 */
#include "fit/crc.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string_view>
#include <vector>

namespace tw::fit {
namespace {

// Bit by bit, straight from the polynomial: the reference for the table-driven version.
std::uint16_t bitwiseCrc(std::span<const std::uint8_t> data) {
    std::uint16_t crc = 0;
    for (const std::uint8_t byte : data) {
        crc ^= byte;
        // Low bit first: each step shifts right and, if a 1 fell out, applies the polynomial
        // 0x8005 in its bit-reversed form 0xA001.
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc >> 1) ^ ((crc & 1) ? 0xA001 : 0));
    }
    return crc;
}

TEST(FitCrc, MatchesTheCheckValueOfCrc16Arc) {
    constexpr std::string_view check = "123456789";
    EXPECT_EQ(crc16({reinterpret_cast<const std::uint8_t *>(check.data()), check.size()}), 0xBB3D);
}

TEST(FitCrc, AgreesWithTheBitwiseDefinitionAtEveryLengthAndAlignment) {
    std::vector<std::uint8_t> data(80);
    std::iota(data.begin(), data.end(), std::uint8_t{0x9D});
    // Starts 0 to 7 move the slice across every position within eight bytes, and lengths begin at
    // 0, the empty input.
    for (std::size_t start = 0; start < 8; ++start)
        for (std::size_t length = 0; start + length <= data.size(); ++length) {
            const auto part = std::span(data).subspan(start, length);
            ASSERT_EQ(crc16(part), bitwiseCrc(part)) << "start " << start << ", length " << length;
        }
}

TEST(FitCrc, ContinuesAcrossPieces) {
    std::vector<std::uint8_t> data(37);
    std::iota(data.begin(), data.end(), std::uint8_t{1});
    const auto whole = crc16(data);
    // The CRC of the first piece seeds the second; the cuts at 0 and 37 leave one of them empty.
    for (std::size_t cut = 0; cut <= data.size(); ++cut)
        EXPECT_EQ(crc16(std::span(data).subspan(cut), crc16(std::span(data).first(cut))), whole) << cut;
}

} // namespace
} // namespace tw::fit
