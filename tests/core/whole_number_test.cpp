/*
 * Runs parseWholeNumber over a table of typed texts: outer spaces and a sign are accepted, while
 * empty text, decimals, units and a number too large for int, such as 99999999999, must give
 * nullopt, which stays distinct from a typed 0.
 */
#include "core/whole_number.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

TEST(WholeNumber, ATypedTextIsAWholeNumberOrNothing) {
    const struct {
        QString text;
        std::optional<int> value;
    } cases[] = {{u"250"_s, 250},          {u" 285 "_s, 285},        {u"+12"_s, 12},
                 {u"-5"_s, -5},            {u"0"_s, 0},              {u""_s, std::nullopt},
                 {u"abc"_s, std::nullopt}, {u"12,5"_s, std::nullopt}, {u"12.5"_s, std::nullopt},
                 {u"12 km"_s, std::nullopt}, {u"inf"_s, std::nullopt}, {u"99999999999"_s, std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(parseWholeNumber(c.text), c.value) << c.text.toStdString();
}

} // namespace
} // namespace tw
