#include "core/tester_id.h"

#include <QSet>

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(TesterIdTest, EightCharactersFromTheWholeAlphabetOnly) {
    const QString alphabet = QStringLiteral("abcdefghjkmnpqrstuvwxyz23456789");
    QSet<QChar> seen;
    QSet<QString> ids;
    // 1,600 draws miss a given one of the 31 characters with odds of about e^-52.
    for (int i = 0; i < 200; ++i) {
        const QString id = newTesterId();
        ASSERT_EQ(id.size(), 8) << id.toStdString();
        for (const QChar c : id) {
            ASSERT_TRUE(alphabet.contains(c)) << id.toStdString();
            seen.insert(c);
        }
        ids.insert(id);
    }
    EXPECT_EQ(seen.size(), alphabet.size());
    EXPECT_EQ(ids.size(), 200);
}

} // namespace
} // namespace tw
