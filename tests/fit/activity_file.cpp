/*
 * Builds FIT files in memory for the importer's tests: activityFile encodes heart rate records and
 * sessions, and padToSize appends a second complete file to reach an exact length. In both, a
 * local type is defined before messages of that type are written, and finish returns the bytes.
 */
#include "activity_file.h"

#include "fit/encoder.h"
#include "fit/profile.h"

#include <array>
#include <cassert>

namespace tw::test {
namespace {

using fit::BaseType;
using fit::FieldDefinition;
using fit::FieldValue;

FieldDefinition definitionOf(const fit::FieldSpec &spec) {
    return {spec.number, static_cast<std::uint8_t>(fit::baseTypeSize(spec.type)), spec.type};
}

template <typename T> FieldValue valueOf(const std::optional<T> &v) { return v ? FieldValue(*v) : FieldValue(); }

} // namespace

std::vector<std::uint8_t> activityFile(const std::vector<int> &heartRates, const std::vector<SessionFields> &sessions) {
    fit::Encoder e;
    e.define(0, fit::mesg::record,
             std::array{FieldDefinition{fit::timestampField, 4, BaseType::Uint32}, definitionOf(fit::record::heartRate)});
    for (std::size_t i = 0; i < heartRates.size(); ++i)
        e.write(0, std::array{FieldValue(1'000'000'000 + i), FieldValue(heartRates[i])});

    namespace s = fit::session;
    // Values are matched to fields by position alone, so this list and the one in the write below
    // must keep the same order.
    e.define(1, fit::mesg::session,
             std::array{definitionOf(s::startTime), definitionOf(s::sport), definitionOf(s::totalElapsedTime),
                        definitionOf(s::totalTimerTime), definitionOf(s::totalDistance), definitionOf(s::avgHeartRate),
                        definitionOf(s::avgPower)});
    for (const SessionFields &f : sessions)
        e.write(1, std::array{valueOf(f.startTime), valueOf(f.sport), valueOf(f.elapsedMs), valueOf(f.timerMs),
                              valueOf(f.distanceCm), valueOf(f.avgHeartRate), valueOf(f.avgPower)});
    return e.finish();
}

void padToSize(std::vector<std::uint8_t> &bytes, std::size_t total) {
    // Header, a definition of one 255-byte field and one of none, file CRC.
    constexpr std::size_t overhead = 14 + 9 + 6 + 2;
    assert(total >= bytes.size() + overhead);
    // Messages of 256 bytes (one header byte plus the 255-byte field) fill the gap as far as they
    // go, and one-byte messages do the rest: a fill of 1000 takes 3 of the first and 232 of the
    // second.
    const std::size_t fill = total - bytes.size() - overhead;
    fit::Encoder e;
    e.define(0, 0xFF00, std::array{FieldDefinition{0, 255, BaseType::Byte}});
    for (std::size_t i = 0; i < fill / 256; ++i)
        e.write(0, std::array{FieldValue(std::string_view())});
    e.define(1, 0xFF01, {});
    for (std::size_t i = 0; i < fill % 256; ++i)
        e.write(1, {});
    const auto filler = e.finish();
    bytes.insert(bytes.end(), filler.begin(), filler.end());
}

} // namespace tw::test
