#include "ingest/xml_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tw::xml {
namespace {

// Beyond double's range either way: told apart by the literal's digits, the same with every
// compiler (MSVC's long double is only a double).
TEST(XmlNumbers, OutOfRangeLiteralsAreZeroWhenTinyAndNoNumberWhenHuge) {
    const std::string zeros400(400, '0');
    const struct {
        std::string text;
        std::optional<double> value;
    } cases[] = {
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"0." + zeros400 + "1", 0.0},
        {"123e-999999999999999999999", 0.0}, // an exponent past any integer
        {"1e400", std::nullopt},
        {"-1e400", std::nullopt},
        {"1" + zeros400, std::nullopt},
        {"1" + zeros400 + "e-10", std::nullopt}, // a negative exponent, yet 10^390
        {"0.001e400", std::nullopt},
        {"1e-400x", std::nullopt}, // still the whole text or nothing
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const auto parsed = parseReal(c.text);
        ASSERT_EQ(parsed.has_value(), c.value.has_value());
        if (parsed) {
            EXPECT_EQ(*parsed, 0.0);
            EXPECT_EQ(std::signbit(*parsed), std::signbit(*c.value));
        }
    }
}

} // namespace
} // namespace tw::xml
