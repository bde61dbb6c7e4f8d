#include "core/best_efforts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tw {

namespace {

static_assert(std::is_sorted(bestDistanceMetres.begin(), bestDistanceMetres.end()), "a distance not covered ends the search");

// A record is at most this old to still count for a second.
constexpr double powerHoldSeconds = 3;
// No window is longer; a longer run of zeros cannot change any best.
constexpr long long longestWindow = *std::max_element(bestPowerSeconds.begin(), bestPowerSeconds.end());
// Beyond this a power meter misreads: no rider holds it even for a second.
constexpr double maxPlausibleWatts = 4000;

// std::llround without a library call for every second of a ride. Below 2^52 adding a half is
// exact, save for just under one half, which must round to zero.
std::int64_t roundedHalfAway(double v) {
    constexpr double exactBelow = 4503599627370496.0; // 2^52
    const double magnitude = std::fabs(v);
    if (!(magnitude < exactBelow))
        return std::llround(v);
    const std::int64_t whole = magnitude < 0.5 ? 0 : static_cast<std::int64_t>(magnitude + 0.5);
    return v < 0 ? -whole : whole;
}

template <typename Sample>
void sortByTime(std::vector<Sample> &samples) {
    const auto earlier = [](const Sample &a, const Sample &b) { return a.seconds < b.seconds; };
    if (!std::is_sorted(samples.begin(), samples.end(), earlier)) // as recorded, nearly always
        std::stable_sort(samples.begin(), samples.end(), earlier);
}

// Where the distance never falls, the latest start far enough back only moves forward, and the
// search begins at the first record far enough from the first one.
double shortestWhileRising(const std::vector<DistanceSample> &s, double metres) {
    double best = std::numeric_limits<double>::infinity();
    if (s.size() < 2)
        return best;
    const auto tooClose = [&](const DistanceSample &x) { return x.metres - s[0].metres < metres; };
    const auto first = static_cast<std::size_t>(std::partition_point(s.begin() + 1, s.end(), tooClose) - s.begin());
    std::size_t start = 0;
    for (std::size_t j = first; j < s.size(); ++j) {
        while (start + 1 < j && s[j].metres - s[start + 1].metres >= metres)
            ++start;
        best = std::min(best, s[j].seconds - s[start].seconds);
    }
    return best;
}

// Of the earlier records, only those with less distance than every later one can start the
// best stretch to a later record: a later record with no more distance is always the better
// start. They stand in `starts` with rising distance, and the latest that lies far enough back
// is found by bisection.
double shortestAnyway(const std::vector<DistanceSample> &s, double metres) {
    std::vector<std::size_t> starts;
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j < s.size(); ++j) {
        const auto past = std::partition_point(starts.begin(), starts.end(),
                                               [&](std::size_t i) { return s[j].metres - s[i].metres >= metres; });
        if (past != starts.begin())
            best = std::min(best, s[j].seconds - s[*(past - 1)].seconds);
        while (!starts.empty() && s[starts.back()].metres >= s[j].metres)
            starts.pop_back();
        starts.push_back(j);
    }
    return best;
}

bool distanceRises(const std::vector<DistanceSample> &s) {
    return std::is_sorted(s.begin(), s.end(), [](const DistanceSample &a, const DistanceSample &b) { return a.metres < b.metres; });
}

std::optional<int> shortestSpan(const std::vector<DistanceSample> &s, double metres, bool rising) {
    const double best = rising ? shortestWhileRising(s, metres) : shortestAnyway(s, metres);
    if (!std::isfinite(best) || best > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(std::round(best));
}

} // namespace

std::optional<int> bestTimeFor(const std::vector<DistanceSample> &timeOrdered, double metres) {
    return shortestSpan(timeOrdered, metres, distanceRises(timeOrdered));
}

std::vector<std::int64_t> powerPerSecond(const std::vector<PowerSample> &timeOrdered) {
    std::vector<std::int64_t> series;
    powerPerSecond(timeOrdered, series);
    return series;
}

void powerPerSecond(const std::vector<PowerSample> &timeOrdered, std::vector<std::int64_t> &series) {
    series.clear();
    if (timeOrdered.empty())
        return;
    const double first = timeOrdered.front().seconds;
    const auto count = static_cast<long long>(std::floor(timeOrdered.back().seconds - first)) + 1;
    // Exact for a record a second, the usual; a hint only when records are sparser.
    series.reserve(static_cast<std::size_t>(std::min(count, static_cast<long long>(timeOrdered.size()) * 4)));
    std::size_t latest = 0;
    for (long long k = 0; k < count;) {
        const double second = first + static_cast<double>(k);
        while (latest + 1 < timeOrdered.size() && timeOrdered[latest + 1].seconds <= second)
            ++latest;
        if (second - timeOrdered[latest].seconds <= powerHoldSeconds) {
            series.push_back(roundedHalfAway(timeOrdered[latest].watts * 1000));
            ++k;
            continue;
        }
        // Zeros until the next record; kept to an hour, so that a file with a year between two
        // records cannot fill the memory, while no window can tell the difference.
        const long long next = latest + 1 < timeOrdered.size()
                                   ? std::min(count, static_cast<long long>(std::ceil(timeOrdered[latest + 1].seconds - first)))
                                   : count;
        series.insert(series.end(), static_cast<std::size_t>(std::min(next - k, longestWindow)), 0);
        k = next;
    }
}

std::optional<double> bestMeanPower(const std::vector<std::int64_t> &milliwatts, int seconds) {
    const auto window = static_cast<std::size_t>(seconds);
    if (seconds <= 0 || milliwatts.size() < window)
        return std::nullopt;
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < window; ++i)
        sum += milliwatts[i];
    std::int64_t best = sum;
    for (std::size_t i = window; i < milliwatts.size(); ++i) {
        sum += milliwatts[i] - milliwatts[i - window];
        best = std::max(best, sum);
    }
    // Whole numbers to the end, so that a mean of exactly half a tenth rounds up as it should.
    const std::int64_t tenthOfAWatt = 100 * static_cast<std::int64_t>(seconds);
    return static_cast<double>((best + tenthOfAWatt / 2) / tenthOfAWatt) / 10;
}

void BestsBuffers::clear() {
    distances.clear();
    powers.clear();
    milliwatts.clear();
}

void BestsBuffers::trim() {
    // About ten hours at one record a second; longer activities are rare enough to allocate for.
    constexpr std::size_t keptSamples = 36'000;
    if (distances.capacity() > keptSamples || powers.capacity() > keptSamples || milliwatts.capacity() > keptSamples)
        *this = {};
}

ActivityBests bestsOf(const QString &sport, std::vector<DistanceSample> distances, std::vector<PowerSample> powers) {
    BestsBuffers buffers{std::move(distances), std::move(powers), {}};
    return bestsOf(sport, buffers);
}

ActivityBests bestsOf(const QString &sport, BestsBuffers &buffers) {
    ActivityBests bests;
    if (sport == QLatin1String("laufen")) {
        std::vector<DistanceSample> &distances = buffers.distances;
        std::erase_if(distances, [](const DistanceSample &s) { return !std::isfinite(s.seconds) || !std::isfinite(s.metres); });
        sortByTime(distances);
        const bool rising = distanceRises(distances);
        // Shortest first: where one distance is never covered, no longer one is.
        for (std::size_t i = 0; i < bestDistanceMetres.size(); ++i) {
            bests.seconds[i] = shortestSpan(distances, bestDistanceMetres[i], rising);
            if (!bests.seconds[i])
                break;
        }
    } else if (sport == QLatin1String("rad")) {
        std::vector<PowerSample> &powers = buffers.powers;
        std::erase_if(powers, [](const PowerSample &s) {
            return !std::isfinite(s.seconds) || !(s.watts >= 0 && s.watts <= maxPlausibleWatts);
        });
        sortByTime(powers);
        powerPerSecond(powers, buffers.milliwatts);
        for (std::size_t i = 0; i < bestPowerSeconds.size(); ++i)
            bests.watts[i] = bestMeanPower(buffers.milliwatts, bestPowerSeconds[i]);
    }
    return bests;
}

} // namespace tw
