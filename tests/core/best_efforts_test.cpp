#include "core/best_efforts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace tw {
namespace {

using namespace Qt::StringLiterals;

// The definition itself, over every pair: the oracle for the fast search.
std::optional<int> bestTimeByPairs(const std::vector<DistanceSample> &s, double metres) {
    std::optional<double> best;
    for (std::size_t i = 0; i < s.size(); ++i)
        for (std::size_t j = i + 1; j < s.size(); ++j)
            if (s[j].metres - s[i].metres >= metres && (!best || s[j].seconds - s[i].seconds < *best))
                best = s[j].seconds - s[i].seconds;
    if (!best)
        return std::nullopt;
    return static_cast<int>(std::round(*best));
}

TEST(BestTime, SmallestSpanThatCoversTheDistanceWithoutInterpolation) {
    struct Case {
        const char *what;
        std::vector<DistanceSample> samples;
        double metres;
        std::optional<int> seconds;
    } cases[] = {
        {"exactly reached", {{0, 0}, {100, 500}, {200, 1000}}, 1000, 200},
        {"a fast stretch in the middle", {{0, 0}, {300, 800}, {480, 1800}, {900, 2000}}, 1000, 180},
        {"just short counts nothing", {{0, 0}, {100, 999.99}}, 1000, std::nullopt},
        {"the next record after the distance, not a guess between", {{0, 0}, {100, 900}, {400, 1300}}, 1000, 400},
        {"a pause counts", {{0, 0}, {200, 500}, {1200, 500}, {1400, 1000}}, 1000, 1400},
        {"a distance that falls back starts anew", {{0, 0}, {50, 900}, {60, 100}, {300, 1100}}, 1000, 240},
        {"one record is no stretch", {{0, 0}}, 0, std::nullopt},
        {"no records", {}, 1000, std::nullopt},
        {"half seconds round away from zero", {{0.25, 0}, {10.75, 1000}}, 1000, 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bestTimeFor(c.samples, c.metres), c.seconds);
    }
}

TEST(BestTime, AgreesWithEveryPairOnRandomWanderingTracks) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<DistanceSample> samples;
        double t = 0, d = 0;
        const int n = 2 + static_cast<int>(random() % 120);
        const bool rising = round % 2 == 0; // as a watch records, or with the distance now and then falling
        for (int i = 0; i < n; ++i) {
            t += static_cast<double>(random() % 4); // equal times happen
            d += static_cast<double>(random() % 30) - (rising ? 0 : 6);
            samples.push_back({t, d});
        }
        for (const double metres : {0.0, 1.0, 50.0, 200.0, 1000.0}) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << metres << " m");
            ASSERT_EQ(bestTimeFor(samples, metres), bestTimeByPairs(samples, metres));
        }
    }
}

using Milliwatts = std::vector<std::int64_t>;

TEST(PowerPerSecond, HoldsARecordThreeSecondsThenFallsToZero) {
    EXPECT_EQ(powerPerSecond({{10, 200}, {12, 300}, {19, 100}}),
              (Milliwatts{200'000, 200'000, 300'000, 300'000, 300'000, 300'000, 0, 0, 0, 100'000}));
    EXPECT_EQ(powerPerSecond({{5, 150.25}}), (Milliwatts{150'250}));
    EXPECT_TRUE(powerPerSecond({}).empty());
    // Fractional times: each second takes the latest record at or before it.
    EXPECT_EQ(powerPerSecond({{0.5, 100}, {1.2, 200}, {2.6, 300}}), (Milliwatts{100'000, 200'000, 200'000}));
}

TEST(PowerPerSecond, MilliwattsRoundHalfAwayFromZeroAsLlroundDoes) {
    // Just under half a milliwatt, exact halves, negative halves, and values beyond 2^52 mW, where
    // adding a half is no longer exact.
    for (const double watts : {0.0, 0.0004999999999999999, 0.0005, 0.0015, 150.2505, 2.5e-4, -0.0005, -1.0015,
                               4503599627.3704995, 9.1e12, -9.1e12}) {
        SCOPED_TRACE(watts);
        EXPECT_EQ(powerPerSecond({{0, watts}}), Milliwatts{std::llround(watts * 1000)});
    }
}

TEST(PowerPerSecond, ABufferOfAnEarlierRideIsReplaced) {
    const std::vector<PowerSample> samples{{10, 200}, {12, 300}};
    Milliwatts series(50, 7);
    powerPerSecond(samples, series);
    EXPECT_EQ(series, powerPerSecond(samples));
}

TEST(PowerPerSecond, AYearBetweenTwoRecordsTakesAnHourOfZerosAndNoMemory) {
    const Milliwatts series = powerPerSecond({{0, 250}, {365.0 * 86400, 250}});
    ASSERT_EQ(series.size(), 4u + 3600u + 1u);
    EXPECT_EQ(series[3], 250'000);
    EXPECT_EQ(series[4], 0);
    EXPECT_EQ(series.back(), 250'000);
    // No window of an hour or less can tell: the best hour still holds one record's four seconds.
    EXPECT_EQ(bestMeanPower(series, 3600), 0.3);
}

TEST(BestMeanPower, HighestMeanOfExactlyTheWindowToOneDecimal) {
    const Milliwatts series{100'000, 300'000, 200'000, 301'000, 0, 0};
    struct Case {
        int seconds;
        std::optional<double> watts;
    } cases[] = {
        {1, 301.0},
        {2, 250.5},        // (200 + 301) / 2 beats (300 + 200) / 2
        {3, 267.0},        // (300 + 200 + 301) / 3
        {4, 225.3},        // 901 / 4 = 225.25, half away from zero
        {6, 150.2},        // 901 / 6 = 150.17
        {7, std::nullopt}, // longer than the ride
        {0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(bestMeanPower(series, c.seconds), c.watts);
    }
    EXPECT_EQ(bestMeanPower({250, 250}, 2), 0.3); // 0.25 W rounds half away from zero
    // Decimal watts that add up to a mean of exactly 121.15: as floating-point sums they fall
    // just short of it.
    EXPECT_EQ(bestMeanPower({300'370, 302'750, 2'310, 20, 300}, 5), 121.2);
}

TEST(BestsOf, RunsGetTimesRidesGetPowerAndTheRestNothing) {
    // 12 km at 4:00 per km, with a power meter too.
    std::vector<DistanceSample> distances;
    std::vector<PowerSample> powers;
    for (int s = 0; s <= 2880; ++s) {
        distances.push_back({static_cast<double>(s), s * 1000.0 / 240});
        powers.push_back({static_cast<double>(s), 250});
    }
    const ActivityBests run = bestsOf(u"laufen"_s, distances, powers);
    EXPECT_EQ(run.seconds[0], 240);
    EXPECT_EQ(run.seconds[1], 1200);
    EXPECT_EQ(run.seconds[2], 2400);
    EXPECT_EQ(run.seconds[3], std::nullopt); // a half marathon is longer than the run
    EXPECT_EQ(run.watts, ActivityBests{}.watts);

    const ActivityBests ride = bestsOf(u"rad"_s, distances, powers);
    EXPECT_EQ(ride.seconds, ActivityBests{}.seconds);
    EXPECT_EQ(ride.watts[0], 250.0);
    EXPECT_EQ(ride.watts[3], 250.0);  // 20 min fit into 48
    EXPECT_EQ(ride.watts[4], std::nullopt);

    EXPECT_TRUE(bestsOf(u"schwimmen"_s, distances, powers).isEmpty());
}

TEST(BestsOf, SamplesAreTakenInTimeOrderAndImpossibleValuesLeftOut) {
    // Out of order in the file; a NaN distance and a power meter's 65 kW spike are no records.
    const ActivityBests run = bestsOf(u"laufen"_s, {{300, 1000}, {0, 0}, {100, NAN}, {200, 400}}, {});
    EXPECT_EQ(run.seconds[0], 300);
    std::vector<PowerSample> powers{{2, 300}, {0, 100}, {1, 65000}, {3, 300}, {4, 300}};
    const ActivityBests ride = bestsOf(u"rad"_s, {}, powers);
    EXPECT_EQ(ride.watts[0], (100 + 100 + 300 + 300 + 300) / 5.0); // the spike's second holds the 100 W before it
}

} // namespace
} // namespace tw
