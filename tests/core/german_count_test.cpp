/*
 * Checks German number text and the choice between singular and plural nouns, each through a table
 * of inputs and exact expected strings.
 */
#include "core/german_count.h"
#include "core/german_number.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

TEST(GermanNumber, DecimalCommaThousandsPointAndHalvesAwayFromZero) {
    // 74.25 and 2.5 are exact in binary, so they are true ties and show the rounding direction.
    // -0.04 rounds to zero and must lose its minus sign; 9.96 carries into a new digit.
    const struct {
        double value;
        int decimals;
        QString text;
    } cases[] = {
        {0.5, 1, u"0,5"_s},        {27.4, 1, u"27,4"_s},     {3000, 0, u"3.000"_s},     {1234.56, 1, u"1.234,6"_s},
        {74.25, 1, u"74,3"_s},     {2.5, 0, u"3"_s},         {-2.5, 0, u"-3"_s},        {-0.04, 1, u"0,0"_s},
        {1e6, 2, u"1.000.000,00"_s}, {9.96, 1, u"10,0"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(germanNumber(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
}

TEST(GermanCount, OneTakesTheSingularEveryOtherCountThePlural) {
    // Only the value 1 is singular: neither -1 nor 21, which ends in 1, counts.
    const struct {
        qint64 count;
        QString text;
    } cases[] = {{0, u"0 Aktivitäten"_s}, {1, u"1 Aktivität"_s}, {2, u"2 Aktivitäten"_s},
                 {-1, u"-1 Aktivitäten"_s}, {11, u"11 Aktivitäten"_s}, {21, u"21 Aktivitäten"_s}};
    for (const auto &c : cases)
        EXPECT_EQ(counted(c.count, u"Aktivität"_s, u"Aktivitäten"_s), c.text) << c.count;
    EXPECT_EQ(nounFor(1, u"Datei"_s, u"Dateien"_s), u"Datei"_s);
    EXPECT_EQ(nounFor(1000, u"Datei"_s, u"Dateien"_s), u"Dateien"_s);
}

} // namespace
} // namespace tw
