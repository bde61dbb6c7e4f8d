/*
 * Checks readNumber, which turns the raw bytes of a field into an optional double, and
 * baseTypeByte, which gives the type byte of a definition. A table of cases runs through one
 * parameterised test in both byte orders; separate tests cover arrays, short fields, unknown types
 * and the flag bit 0x80.
 */
#include "fit/base_type.h"

#include <gtest/gtest.h>

#include <vector>

namespace tw::fit {
namespace {

struct Case {
    BaseType type;
    std::vector<std::uint8_t> littleEndian; // one element
    std::optional<double> expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the parameter with it in place of a
// raw byte dump.
void PrintTo(const Case &c, std::ostream *os) { *os << "type " << int(c.type) << ", " << c.littleEndian.size() << " bytes"; }

class FitBaseTypes : public testing::TestWithParam<Case> {};

TEST_P(FitBaseTypes, ReadInBothByteOrders) {
    const Case &c = GetParam();
    // Reversing the single element gives its big-endian form; a one-byte value stays as it is.
    std::vector<std::uint8_t> bigEndian(c.littleEndian.rbegin(), c.littleEndian.rend());
    const auto number = static_cast<std::uint8_t>(c.type);
    // Bit 0x80 must make no difference to the reading, even on one-byte types; the byte order
    // comes from the last argument alone.
    const auto flagged = static_cast<std::uint8_t>(number | 0x80);
    EXPECT_EQ(readNumber(c.littleEndian.data(), c.littleEndian.size(), number, false), c.expected);
    EXPECT_EQ(readNumber(c.littleEndian.data(), c.littleEndian.size(), flagged, false), c.expected);
    EXPECT_EQ(readNumber(bigEndian.data(), bigEndian.size(), flagged, true), c.expected);
}

// Invalid is the largest value for signed types (0x7F, while 0x80 is a plain -128), all bits set
// for unsigned ones and zero for the z types, whose all-ones value is an ordinary number. As an
// example of the bytes, D4 FE is 0xFED4 = 65236, and less 65536 that is -300.
INSTANTIATE_TEST_SUITE_P(
    ValidAndInvalid, FitBaseTypes,
    testing::Values(Case{BaseType::Enum, {0x05}, 5}, Case{BaseType::Enum, {0xFF}, std::nullopt},
                    Case{BaseType::Sint8, {0xFB}, -5}, Case{BaseType::Sint8, {0x80}, -128},
                    Case{BaseType::Sint8, {0x7F}, std::nullopt}, Case{BaseType::Uint8, {0xC8}, 200},
                    Case{BaseType::Uint8, {0xFF}, std::nullopt}, Case{BaseType::Sint16, {0xD4, 0xFE}, -300},
                    Case{BaseType::Sint16, {0xFF, 0x7F}, std::nullopt},
                    Case{BaseType::Uint16, {0x34, 0x12}, 0x1234}, Case{BaseType::Uint16, {0xFF, 0xFF}, std::nullopt},
                    Case{BaseType::Sint32, {0x90, 0xEE, 0xFE, 0xFF}, -70000},
                    Case{BaseType::Sint32, {0xFF, 0xFF, 0xFF, 0x7F}, std::nullopt},
                    Case{BaseType::Uint32, {0x00, 0xCA, 0x9A, 0x3B}, 1e9},
                    Case{BaseType::Uint32, {0xFF, 0xFF, 0xFF, 0xFF}, std::nullopt},
                    Case{BaseType::String, {0x41}, std::nullopt},
                    Case{BaseType::Float32, {0x00, 0x00, 0xC0, 0x3F}, 1.5},
                    Case{BaseType::Float32, {0xFF, 0xFF, 0xFF, 0xFF}, std::nullopt},
                    Case{BaseType::Float32, {0x00, 0x00, 0xC0, 0x7F}, std::nullopt}, // a NaN
                    Case{BaseType::Float32, {0x00, 0x00, 0x80, 0x7F}, std::nullopt}, // infinity
                    Case{BaseType::Float64, {0, 0, 0, 0, 0, 0, 0x02, 0xC0}, -2.25},
                    Case{BaseType::Float64, std::vector<std::uint8_t>(8, 0xFF), std::nullopt},
                    Case{BaseType::Uint8z, {0x07}, 7}, Case{BaseType::Uint8z, {0x00}, std::nullopt},
                    Case{BaseType::Uint16z, {0x01, 0x00}, 1}, Case{BaseType::Uint16z, {0x00, 0x00}, std::nullopt},
                    Case{BaseType::Uint32z, {0xFF, 0xFF, 0xFF, 0xFF}, 4294967295.0},
                    Case{BaseType::Uint32z, {0, 0, 0, 0}, std::nullopt}, Case{BaseType::Byte, {0x10}, 16},
                    Case{BaseType::Byte, {0xFF}, std::nullopt},
                    Case{BaseType::Sint64, {0x00, 0x0E, 0xFA, 0xD5, 0xFE, 0xFF, 0xFF, 0xFF}, -5e9},
                    Case{BaseType::Sint64, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, std::nullopt},
                    Case{BaseType::Uint64, {0, 0, 0, 0, 0, 0x01, 0, 0}, 1099511627776.0},
                    Case{BaseType::Uint64, std::vector<std::uint8_t>(8, 0xFF), std::nullopt},
                    Case{BaseType::Uint64z, {0x02, 0, 0, 0, 0, 0, 0, 0}, 2},
                    Case{BaseType::Uint64z, std::vector<std::uint8_t>(8, 0x00), std::nullopt}));

// Two whole elements, or one and a half, still give 0x0010 = 16. A single byte cannot fill a
// Uint16, and a size of 0 holds nothing even for a one-byte type.
TEST(FitBaseTypeFields, ArraysGiveTheirFirstElementAndShortFieldsNothing) {
    const std::vector<std::uint8_t> twoUint16{0x10, 0x00, 0x20, 0x00};
    EXPECT_EQ(readNumber(twoUint16.data(), 4, baseTypeByte(BaseType::Uint16), false), 16);
    EXPECT_EQ(readNumber(twoUint16.data(), 3, baseTypeByte(BaseType::Uint16), false), 16);
    EXPECT_EQ(readNumber(twoUint16.data(), 1, baseTypeByte(BaseType::Uint16), false), std::nullopt);
    EXPECT_EQ(readNumber(twoUint16.data(), 0, baseTypeByte(BaseType::Uint8), false), std::nullopt);
}

// 0x91 is 0x11 with the flag bit set, so dropping the flag must not turn it into a known type.
TEST(FitBaseTypeFields, UnknownTypeNumbersHoldNoNumber) {
    const std::vector<std::uint8_t> field(8, 0x01);
    for (const std::uint8_t number : {0x11, 0x1F, 0x91})
        EXPECT_EQ(readNumber(field.data(), field.size(), number, false), std::nullopt) << int(number);
}

// The flag is added to the type number: Uint16 is number 4, so its byte is 0x84.
TEST(FitBaseTypeFields, DefinitionBytesCarryTheEndianFlagOnlyForMultiByteTypes) {
    EXPECT_EQ(baseTypeByte(BaseType::Uint8), 0x02);
    EXPECT_EQ(baseTypeByte(BaseType::String), 0x07);
    EXPECT_EQ(baseTypeByte(BaseType::Uint16), 0x84);
    EXPECT_EQ(baseTypeByte(BaseType::Float64), 0x89);
    EXPECT_EQ(baseTypeByte(BaseType::Uint64z), 0x90);
}

} // namespace
} // namespace tw::fit
