/*
 * Checks that a count picks the right German noun form, both as the bare noun and as number plus
 * noun.
 */
#include "core/german_count.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

// The exact value 1 decides, not the last digit or the magnitude: 21 and -1 both take the plural.
TEST(GermanCount, OneTakesTheSingularEveryOtherCountThePlural) {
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
