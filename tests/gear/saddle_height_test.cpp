/*
 * Follows an inseam from typed text to saddle heights: parsing gives a finite number or nothing,
 * formatting writes a stored length back as text, and the two heights exist only for an inseam
 * from 40 to 120, both ends included.
 */
#include "gear/saddle_height.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw {
namespace {

TEST(SaddleHeight, InseamTextIsAFiniteNumberWithCommaOrPoint) {
    // An empty optional stands for rejected text. "1e400" is well formed but too large for a
    // double, so it is refused like a written "inf".
    const struct {
        const char *text;
        std::optional<double> cm;
    } cases[] = {{"84", 84.0},         {"84,5", 84.5},          {" 84.5 ", 84.5},        {"1e2", 100.0},
                 {"", std::nullopt},   {"abc", std::nullopt},   {"84 cm", std::nullopt}, {"inf", std::nullopt},
                 {"nan", std::nullopt}, {"1e400", std::nullopt}, {"-inf", std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(parseInseam(QString::fromUtf8(c.text)), c.cm) << c.text;
}

TEST(SaddleHeight, StoredLengthShowsWithAFraction) {
    EXPECT_EQ(inseamText(84.0), QStringLiteral("84.0"));
    EXPECT_EQ(inseamText(84.5), QStringLiteral("84.5"));
    EXPECT_EQ(inseamText(0.1 + 0.2), QStringLiteral("0.30000000000000004")); // shortest exact form
}

TEST(SaddleHeight, HeightsOnlyFrom40To120) {
    const auto shown = [](double v) { return QString::number(v, 'f', 1); };
    const auto at84 = saddleHeights(84);
    ASSERT_TRUE(at84);
    EXPECT_EQ(shown(at84->lemond), QStringLiteral("74.2"));     // 0.883 × 84 = 74.172
    EXPECT_EQ(shown(at84->percent109), QStringLiteral("91.6")); // 1.09 × 84 = 91.56
    const auto at845 = saddleHeights(84.5);
    ASSERT_TRUE(at845);
    EXPECT_EQ(shown(at845->lemond), QStringLiteral("74.6"));     // 74.6135
    EXPECT_EQ(shown(at845->percent109), QStringLiteral("92.1")); // 92.105
    for (double inside : {40.0, 120.0})
        EXPECT_TRUE(saddleHeights(inside)) << inside;
    // NaN fails every comparison, so a check that only asks for "below 40 or above 120" would let
    // it through; it has to count as outside.
    for (double outside : {39.9, 120.1, 0.0, -84.0, std::nan("")})
        EXPECT_FALSE(saddleHeights(outside)) << outside;
}

} // namespace
} // namespace tw
