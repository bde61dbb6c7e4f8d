/*
 * Checks how two past activities are picked and judged for a duel. The helpers build activities
 * around a fixed moment and reduce lists to their source names, so an expected order reads as a
 * few short labels. The first test goes from a mixed history to the sports on offer and their
 * candidates, the second from a candidate list to the index of a partner, the third to the row
 * label and the lower heart rate.
 */
#include "training/duel_choice.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using namespace Qt::StringLiterals;

const QDateTime today(QDate(2026, 12, 16), QTime(7, 30));

// A smaller daysBefore means a newer activity, since it is counted back from the fixed `today`; 0
// is `today` itself.
ImportedActivity activity(const QString &sport, int daysBefore, double km, const QString &source) {
    ImportedActivity a;
    a.source = source;
    a.sport = sport;
    a.startedAt = today.addDays(-daysBefore);
    a.km = km;
    a.minutes = 40;
    return a;
}

QStringList sources(const QList<ImportedActivity> &activities) {
    QStringList out;
    for (const ImportedActivity &a : activities)
        out << a.source;
    return out;
}

TEST(DuelChoice, SportsWithTwoActivitiesInAFixedOrderAndTheNewestOnesFirst) {
    // Deliberately out of date order: l1 (9 days back) stands before l2 (2 days back), yet the
    // candidates must come out as l2, l1. Yoga has two activities, one the newest of all, and
    // still may not become the newest duel sport.
    const QList<ImportedActivity> history{
        activity(u"schwimmen"_s, 1, 2, u"s1"_s), activity(u"laufen"_s, 9, 8, u"l1"_s),
        activity(u"rad"_s, 3, 40, u"r1"_s),      activity(u"schwimmen"_s, 5, 2, u"s2"_s),
        activity(u"laufen"_s, 2, 10, u"l2"_s),   activity(u"yoga"_s, 0, 0, u"y1"_s),
        activity(u"yoga"_s, 4, 0, u"y2"_s)};
    struct Case {
        QList<ImportedActivity> activities;
        QStringList sports;
        std::optional<QString> newest;
    } cases[] = {
        {history, {u"laufen"_s, u"schwimmen"_s}, u"schwimmen"_s}, // one ride, and no duel for unknown keys
        {history.mid(1, 4), {u"laufen"_s}, u"laufen"_s},
        {{activity(u"laufen"_s, 1, 5, u"l"_s), activity(u"rad"_s, 2, 30, u"r"_s)}, {}, std::nullopt},
        {{}, {}, std::nullopt},
    };
    // The second case takes l1, r1, s2 and l2 from the history, which leaves one swim and so
    // running alone.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.activities.size());
        EXPECT_EQ(duelSports(c.activities), c.sports);
        EXPECT_EQ(newestDuelSport(c.activities), c.newest);
    }
    EXPECT_EQ(sources(duelCandidates(history, u"laufen"_s)), (QStringList{u"l2"_s, u"l1"_s}));
    EXPECT_EQ(sources(duelCandidates(history, u"schwimmen"_s)), (QStringList{u"s1"_s, u"s2"_s}));
}

TEST(DuelChoice, PartnerIsTheNearestEarlierOneWithinFifteenPercentElseTheNearestInDistance) {
    // Both `a` and `partner` are indexes into the newest-first list, so a partner has to have the
    // higher index. In the first case 11 km at index 2 wins over the exact 10 km at index 4,
    // because time decides among similar ones. With 10 against 30, 4 and 13 km the gaps are 20, 6
    // and 3, hence index 3.
    struct Case {
        const char *name;
        QList<double> kms; // newest first
        qsizetype a;
        std::optional<qsizetype> partner;
    } cases[] = {
        {"the nearest in time of the similar ones", {10, 5, 11, 9, 10}, 0, 2},
        {"15 % counts as similar", {10, 20, 11.5}, 0, 2},
        {"8.5 km is 15 % under 10 km", {10, 20, 8.5}, 0, 2},
        {"just over 15 %", {10, 11.6, 8.3}, 0, 1}, // none similar: 11.6 is the nearer distance
        {"none similar: nearest in distance", {10, 30, 4, 13}, 0, 3},
        {"a later start looks only at earlier ones", {10, 10, 20, 19}, 2, 3},
        {"nothing earlier", {10, 10}, 1, std::nullopt},
        {"out of range", {10, 10}, 5, std::nullopt},
        {"no distance matches no distance", {0, 3, 0}, 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<ImportedActivity> candidates;
        // The index doubles as the days back, which gives the newest-first order the cases rely
        // on.
        for (qsizetype i = 0; i < c.kms.size(); ++i)
            candidates.append(activity(u"laufen"_s, static_cast<int>(i), c.kms[i], u"r%1"_s.arg(i)));
        EXPECT_EQ(duelPartner(candidates, c.a), c.partner);
    }
}

TEST(DuelChoice, RideTempoAndTheLowerHeartRateOnlyWhenBothHaveOne) {
    EXPECT_EQ(paceRowLabel(u"rad"_s), u"Ø Tempo"_s);
    EXPECT_EQ(paceRowLabel(u"laufen"_s), u"Ø Pace"_s);
    EXPECT_EQ(paceRowLabel(u"schwimmen"_s), u"Ø Pace"_s);
    // A rate of 0 means none was recorded; it must not win as the smaller number.
    struct Case {
        int a, b;
        std::optional<DuelSide> lower;
    } cases[] = {{150, 140, DuelSide::b}, {140, 150, DuelSide::a}, {145, 145, std::nullopt},
                 {0, 140, std::nullopt},  {140, 0, std::nullopt},  {0, 0, std::nullopt}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a * 1000 + c.b);
        EXPECT_EQ(lowerHeartRate(c.a, c.b), c.lower);
    }
}

} // namespace
} // namespace tw
