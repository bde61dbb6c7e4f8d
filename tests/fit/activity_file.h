#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <vector>

// Small FIT activity files for the importer's tests, written with the project's own encoder.
namespace tw::test {

// Session fields as stored (raw units); an absent one is written as its invalid value.
struct SessionFields {
    std::optional<std::uint32_t> startTime = 1'000'000'000;
    std::optional<std::uint8_t> sport = 1;
    std::optional<std::uint32_t> elapsedMs;
    std::optional<std::uint32_t> timerMs = 3'600'000;
    std::optional<std::uint32_t> distanceCm;
    std::optional<std::uint8_t> avgHeartRate;
    std::optional<std::uint16_t> avgPower;
};

// One record per heart rate, a second apart (255 is the invalid value), then the sessions.
std::vector<std::uint8_t> activityFile(const std::vector<int> &heartRates, const std::vector<SessionFields> &sessions);

// Appends a chained FIT file of filler messages so that the whole is exactly `total` bytes.
void padToSize(std::vector<std::uint8_t> &bytes, std::size_t total);

inline QByteArrayView view(const std::vector<std::uint8_t> &bytes) {
    return {bytes.data(), static_cast<qsizetype>(bytes.size())};
}

} // namespace tw::test
