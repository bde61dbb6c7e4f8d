/*
 * Checks which loading texts a list of sports makes available and how a time value selects one of
 * them. The sports decide the pool and the time only indexes it, so equal arguments give the same
 * text.
 */
#include "core/demo/demo_data.h"
#include "core/loading_quips.h"

#include <QSet>

#include <gtest/gtest.h>

namespace tw {
namespace {

// Collects the pool by trying 60 consecutive times. As the index is time modulo count, this
// reaches every entry of a pool of up to 60, and the set drops the repeats.
QSet<QString> allQuips(const QStringList &sports) {
    QSet<QString> seen;
    for (qint64 t = 0; t < 60; ++t)
        seen.insert(LoadingQuips::pick(sports, t));
    return seen;
}

// The pool sizes are exact, so adding or removing a text for these sports changes 6 or 9. The
// transition text needs more than Joris's two sports.
TEST(LoadingQuips, PersonasDrawFromTheirSports) {
    const auto joris = allQuips(DemoData::of(DemoProfile::joris).sports);
    EXPECT_EQ(joris.size(), 6);
    EXPECT_FALSE(joris.contains(QStringLiteral("Wechselzone: Deine Daten steigen gerade vom Rad.")));

    const auto ilvana = allQuips(DemoData::of(DemoProfile::ilvana).sports);
    EXPECT_EQ(ilvana.size(), 9);
    EXPECT_TRUE(ilvana.contains(QStringLiteral("Wechselzone: Deine Daten steigen gerade vom Rad.")));
    EXPECT_TRUE(ilvana.contains(QStringLiteral("Kurz die Schwimmbrille entnebeln …")));
}

TEST(LoadingQuips, IndexIsTimeModuloCount) {
    const QStringList run{QStringLiteral("laufen")};
    EXPECT_EQ(LoadingQuips::pick(run, 0), QStringLiteral("Datenübertragung ist langsamer als deine Pace."));
    EXPECT_EQ(LoadingQuips::pick(run, 4), QStringLiteral("Schuhe zubinden — fast fertig."));
    EXPECT_EQ(LoadingQuips::pick(run, 5), QStringLiteral("Negative Split: Die zweite Hälfte lädt schneller."));
}

// An empty pool has no valid modulo, so it needs this fixed text whatever the time is.
TEST(LoadingQuips, NothingKnownGivesTheNeutralText) {
    EXPECT_EQ(LoadingQuips::pick({}, 7), QStringLiteral("Einen Moment …"));
    EXPECT_EQ(LoadingQuips::pick({QStringLiteral("yoga")}, 7), QStringLiteral("Einen Moment …"));
    // Three unknown keys still count as a multi-sport athlete.
    EXPECT_EQ(LoadingQuips::pick({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 7),
              QStringLiteral("Wechselzone: Deine Daten steigen gerade vom Rad."));
}

} // namespace
} // namespace tw
