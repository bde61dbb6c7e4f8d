#include "fit/crc.h"
#include "ingest/fit_activity.h"

#include <QDateTime>

#include <cstdint>
#include <vector>

namespace {

// Random bytes almost never carry a right CRC, so each input is tried twice: as it is, and as a
// single file whose data size and checksums are made to fit, which lets the fuzzer reach the
// message structure behind them.
std::vector<std::uint8_t> withChecksumsFixed(const std::uint8_t *data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    const std::size_t header = size > 0 && data[0] == 12 ? 12 : 14;
    if (size < header + 2)
        return bytes;
    const auto dataSize = static_cast<std::uint32_t>(size - header - 2);
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<std::uint8_t>(dataSize >> (8 * i));
    if (header == 14) {
        const std::uint16_t crc = tw::fit::crc16(std::span(bytes).first(12));
        bytes[12] = static_cast<std::uint8_t>(crc);
        bytes[13] = static_cast<std::uint8_t>(crc >> 8);
    }
    const std::uint16_t crc = tw::fit::crc16(std::span(bytes).first(size - 2));
    bytes[size - 2] = static_cast<std::uint8_t>(crc);
    bytes[size - 1] = static_cast<std::uint8_t>(crc >> 8);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    static const QString name = QStringLiteral("fuzz.fit");
    tw::fitActivityFromBytes(QByteArrayView(data, static_cast<qsizetype>(size)), name, now);
    const auto fixed = withChecksumsFixed(data, size);
    tw::fitActivityFromBytes(QByteArrayView(fixed.data(), static_cast<qsizetype>(fixed.size())), name, now);
    return 0;
}
