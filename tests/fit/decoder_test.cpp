/*
 * Tests decode on files that Encoder builds in memory. A good file is decoded through decodeSeen,
 * which copies each delivered message into a Seen, and the list is compared with the expected one.
 * For bad input, a test edits the finished bytes and expects nullopt; where the fault lies in the
 * data, withFixedCrc first repairs the file CRC so that the checksum does not hide the structural
 * check. Most tests share smallFile and its expected messages, so a change to one needs the other
 * changed too.
 */
#include "fit/crc.h"
#include "fit/decoder.h"
#include "fit/encoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tw::fit {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Values = std::vector<FieldValue>;

constexpr std::uint16_t lapMesg = 19; // never requested here: must be skipped
// The last number is the scale: a stored 12345 is delivered as 123.45.
constexpr FieldSpec recordDistance{mesg::record, 5, BaseType::Uint32, 100};
// The order here is the order of Seen::values: heart rate at 0, distance at 1, timer time at 2. A
// record therefore leaves slot 2 empty, and a session leaves slots 0 and 1 empty.
constexpr std::array requested{record::heartRate, recordDistance, session::totalTimerTime};

constexpr std::array recordFields{FieldDefinition{timestampField, 4, BaseType::Uint32},
                                  FieldDefinition{3, 1, BaseType::Uint8}, FieldDefinition{5, 4, BaseType::Uint32}};
constexpr std::array lapFields{FieldDefinition{254, 2, BaseType::Uint16}, FieldDefinition{7, 4, BaseType::Uint32}};
constexpr std::array sessionFields{FieldDefinition{8, 4, BaseType::Uint32}};

// Holds copies of what the callback was given, so that whole runs compare with ==. A value is
// nullopt when the message lacks the field or stores its invalid value.
struct Seen {
    std::uint16_t number;
    std::vector<std::optional<double>> values;
    std::optional<std::uint32_t> timestamp;
    bool operator==(const Seen &) const = default;
};

void PrintTo(const Seen &s, std::ostream *os) {
    *os << "message " << s.number << " at " << (s.timestamp ? std::to_string(*s.timestamp) : "-") << ":";
    for (const auto &v : s.values)
        *os << ' ' << (v ? std::to_string(*v) : "-");
}

std::optional<std::vector<Seen>> decodeSeen(std::span<const std::uint8_t> bytes,
                                            std::span<const FieldSpec> fields = requested) {
    std::vector<Seen> seen;
    const bool ok = decode(bytes, fields, [&](const Message &m) {
        Seen s{m.number(), {}, m.timestamp()};
        for (std::size_t i = 0; i < fields.size(); ++i)
            s.values.push_back(m.value(i));
        seen.push_back(s);
    });
    // Messages collected before a failure are dropped, so a nullopt does not tell whether the
    // callback had already run.
    if (!ok)
        return std::nullopt;
    return seen;
}

// Two records, a lap nobody asked for, a record without heart rate, a session.
Bytes smallFile(HeaderStyle style = HeaderStyle::withCrc, ByteOrder order = ByteOrder::little) {
    // With the 14-byte header the file is 94 bytes long: 78 of data between the header and the two
    // CRC bytes. Several tests below rely on the data size fitting into one byte.
    Encoder e(style);
    e.define(0, mesg::record, recordFields, order);
    e.write(0, Values{1000, 140, 12345});
    e.write(0, Values{1001, 141, 12400});
    e.define(1, lapMesg, lapFields, order);
    e.write(1, Values{0, 5000});
    // An empty FieldValue is stored as the invalid value of its type and has to come back as
    // nullopt, not as 255.
    e.write(0, Values{1003, FieldValue(), 12500});
    e.define(2, mesg::session, sessionFields, order);
    e.write(2, Values{3'600'000});
    return e.finish();
}

const std::vector<Seen> smallFileMessages{
    {mesg::record, {140, 123.45, std::nullopt}, 1000},
    {mesg::record, {141, 124.0, std::nullopt}, 1001},
    {mesg::record, {std::nullopt, 125.0, std::nullopt}, 1003},
    {mesg::session, {std::nullopt, std::nullopt, 3600.0}, std::nullopt},
};

// For structural faults: the file CRC made right again so that only the structure is wrong.
Bytes withFixedCrc(Bytes bytes) {
    // The CRC covers the header and data, all but the last two bytes, and is stored low byte
    // first. The input needs at least those two bytes and must be a single file, since a chained
    // one has a CRC of its own for each part.
    const std::uint16_t crc = crc16(std::span(bytes).first(bytes.size() - 2));
    bytes[bytes.size() - 2] = static_cast<std::uint8_t>(crc & 0xFF);
    bytes[bytes.size() - 1] = static_cast<std::uint8_t>(crc >> 8);
    return bytes;
}

Bytes concat(Bytes a, const Bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(FitDecoder, DeliversRequestedMessagesInFileOrderWithScaledValues) {
    EXPECT_EQ(decodeSeen(smallFile()), smallFileMessages);
}

TEST(FitDecoder, DeliversOnlyMessagesWhoseNumberWasRequested) {
    const std::array sessionOnly{session::totalTimerTime};
    EXPECT_EQ(decodeSeen(smallFile(), sessionOnly),
              (std::vector<Seen>{{mesg::session, {3600.0}, std::nullopt}}));
}

TEST(FitDecoder, AppliesScaleAndOffset) {
    // Scale 5 and offset 500: the stored 10435 is divided first, giving 2087, and then reduced by
    // 500 to 1587.
    constexpr FieldSpec altitude{mesg::record, 2, BaseType::Uint16, 5, 500};
    Encoder e;
    e.define(0, mesg::record, std::array{FieldDefinition{2, 2, BaseType::Uint16}});
    e.write(0, Values{10435});
    const std::array fields{altitude};
    EXPECT_EQ(decodeSeen(e.finish(), fields), (std::vector<Seen>{{mesg::record, {1587.0}, std::nullopt}}));
}

TEST(FitDecoder, ReadsEveryHeaderVariantAlike) {
    for (const HeaderStyle style : {HeaderStyle::withCrc, HeaderStyle::zeroCrc, HeaderStyle::short12}) {
        const Bytes bytes = smallFile(style);
        EXPECT_EQ(bytes[0], style == HeaderStyle::short12 ? 12 : 14);
        EXPECT_EQ(decodeSeen(bytes), smallFileMessages) << "header " << int(bytes[0]);
    }
}

TEST(FitDecoder, ReadsBigEndianDefinitionsLikeLittleEndianOnes) {
    const Bytes big = smallFile(HeaderStyle::withCrc, ByteOrder::big);
    // Makes sure the encoder really wrote other bytes; otherwise the next check would only repeat
    // the little-endian one.
    EXPECT_NE(big, smallFile());
    EXPECT_EQ(decodeSeen(big), smallFileMessages);
}

TEST(FitDecoder, RejectsBrokenHeaders) {
    // Header layout used by the edits: size at 0, data size at 4 to 7 with the low byte first,
    // signature at 8 to 11, header CRC at 12 and 13. Setting byte 7 to 0x10 adds 268,435,456 to
    // the data size. No CRC is repaired after an edit.
    const std::vector<std::pair<std::string, std::function<void(Bytes &)>>> faults{
        {"header size 13", [](Bytes &b) { b[0] = 13; }},
        {"header size 16", [](Bytes &b) { b[0] = 16; }},
        {"signature", [](Bytes &b) { b[9] = 'G'; }},
        {"header CRC", [](Bytes &b) { b[12] ^= 0x01; }},
        {"data size one more", [](Bytes &b) { ++b[4]; }},
        {"data size one less", [](Bytes &b) { --b[4]; }},
        {"data size beyond the file", [](Bytes &b) { b[7] = 0x10; }},
        {"nothing at all", [](Bytes &b) { b.clear(); }},
    };
    for (const auto &[name, fault] : faults) {
        Bytes bytes = smallFile();
        fault(bytes);
        EXPECT_EQ(decodeSeen(bytes), std::nullopt) << name;
    }
}

TEST(FitDecoder, GivesNothingForEveryTruncation) {
    const Bytes bytes = smallFile();
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_EQ(decodeSeen(std::span(bytes).first(length)), std::nullopt) << length;
}

TEST(FitDecoder, CatchesEveryChangedByteThroughTheFileCrc) {
    // The 12-byte header has no CRC of its own, so damage to the data or the stored CRC is left to
    // the file CRC to find.
    const Bytes good = smallFile(HeaderStyle::short12);
    for (std::size_t at = 0; at < good.size(); ++at) {
        Bytes bytes = good;
        bytes[at] ^= 0x55;
        EXPECT_EQ(decodeSeen(bytes), std::nullopt) << at;
    }
}

TEST(FitDecoder, DataCutShortUnderAValidCrcNeverInventsMessages) {
    // Shortening the data region and fixing size and CRC leaves a file that is well-formed up
    // to the cut: either it is rejected or it yields a prefix of the real messages.
    const Bytes full = smallFile(HeaderStyle::short12);
    const std::size_t dataSize = full.size() - 12 - 2;
    for (std::size_t cut = 0; cut < dataSize; ++cut) {
        Bytes bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(12 + cut));
        // One byte is enough for the size, because cut stays below 78 and the higher size bytes
        // are already zero.
        bytes[4] = static_cast<std::uint8_t>(cut);
        // Makes room for the two CRC bytes that withFixedCrc fills in.
        bytes.resize(bytes.size() + 2);
        const auto seen = decodeSeen(withFixedCrc(bytes));
        if (seen) {
            // Has to stop the test on failure: std::equal is given no end for the expected list
            // and would read past it.
            ASSERT_LE(seen->size(), smallFileMessages.size()) << cut;
            EXPECT_TRUE(std::equal(seen->begin(), seen->end(), smallFileMessages.begin())) << cut;
        }
    }
}

// With 0x45 the first byte is still a definition, but for local type 5, so the record after it
// refers to local type 0, which nothing has defined. The field count is at offset 19; 255 fields
// of three bytes each would need 765 bytes where the data has 78 in all.
TEST(FitDecoder, RejectsStructuralFaultsInsideTheData) {
    // Offsets after a 14-byte header: the first definition's header byte, reserved byte, architecture.
    const std::vector<std::pair<std::string, std::function<void(Bytes &)>>> faults{
        {"unknown architecture", [](Bytes &b) { b[16] = 2; }},
        {"data message of an undefined local type", [](Bytes &b) { b[14] = 0x45; }},
        {"field count beyond the data", [](Bytes &b) { b[19] = 0xFF; }},
    };
    for (const auto &[name, fault] : faults) {
        Bytes bytes = smallFile();
        fault(bytes);
        EXPECT_EQ(decodeSeen(withFixedCrc(bytes)), std::nullopt) << name;
    }
}

TEST(FitDecoder, SkipsDeveloperFieldsBySize) {
    const std::array developerFields{DeveloperFieldDefinition{0, 3, 0}, DeveloperFieldDefinition{1, 200, 0}};
    // The length is the sum of the two developer field sizes, 3 + 200. The second record shows
    // that the skip was exact, since a wrong one would start it at the wrong byte.
    const Bytes developerBytes(203, 0x5A);
    Encoder e;
    e.define(0, mesg::record, recordFields, ByteOrder::little, developerFields);
    e.write(0, Values{1000, 150, 100}, developerBytes);
    e.write(0, Values{1001, 151, 200}, developerBytes);
    e.define(1, mesg::session, sessionFields);
    e.write(1, Values{120'000});
    EXPECT_EQ(decodeSeen(e.finish()), (std::vector<Seen>{
                                          {mesg::record, {150, 1.0, std::nullopt}, 1000},
                                          {mesg::record, {151, 2.0, std::nullopt}, 1001},
                                          {mesg::session, {std::nullopt, std::nullopt, 120.0}, std::nullopt},
                                      }));
}

TEST(FitDecoder, CountsCompressedTimestampsFromTheLastFullOne) {
    // 1000 = 31 * 32 + 8: offsets at or above 8 stay in that 32-second window, smaller ones roll over.
    struct Step {
        std::optional<std::uint32_t> full; // a message with a timestamp field
        std::uint8_t offset;               // else a compressed header with this offset
        std::uint32_t expected;
    };
    // Each offset is taken against the time of the message before, compressed or not. From 1000
    // (992 + 8), offset 10 gives 992 + 10 = 1002; 3 is below 10, so the next window gives 1024 + 3
    // = 1027; a repeated 3 stays at 1027; 31 gives 1055 and 0 rolls over to 1056. A full 2000
    // (1984 + 16) resets this: 16 gives 2000 and 15 gives 2016 + 15 = 2031.
    const std::vector<Step> steps{
        {1000, 0, 1000}, {std::nullopt, 10, 1002}, {std::nullopt, 3, 1027}, {std::nullopt, 3, 1027},
        {std::nullopt, 31, 1055}, {std::nullopt, 0, 1056}, {2000, 0, 2000}, {std::nullopt, 16, 2000},
        {std::nullopt, 15, 2031},
    };
    // Local types 2 and 3 set bit 6 of a compressed header, which must not read as a definition.
    const std::array heartRateOnly{FieldDefinition{3, 1, BaseType::Uint8}};
    Encoder e;
    e.define(0, mesg::record, recordFields);
    e.define(2, mesg::record, heartRateOnly);
    e.define(3, mesg::record, heartRateOnly, ByteOrder::big);
    std::vector<Seen> expected;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // A different heart rate for each step shows at once if a message is lost or out of order.
        const auto bpm = static_cast<int>(100 + i);
        if (steps[i].full)
            e.write(0, Values{*steps[i].full, bpm, FieldValue()});
        else
            e.writeCompressed(i % 2 ? 2 : 3, steps[i].offset, Values{bpm});
        expected.push_back({mesg::record, {bpm, std::nullopt, std::nullopt}, steps[i].expected});
    }
    EXPECT_EQ(decodeSeen(e.finish()), expected);
}

TEST(FitDecoder, ReadsChainedFilesEachOnItsOwn) {
    const Bytes first = smallFile();
    Encoder second(HeaderStyle::short12);
    second.define(0, mesg::record, std::array{FieldDefinition{3, 1, BaseType::Uint8}});
    // With nothing before it in its own file, offset 5 means time 5. Had the 1003 of the first
    // file carried over, it would have been 1029.
    second.writeCompressed(0, 5, Values{99}); // the time base starts afresh
    std::vector<Seen> expected = smallFileMessages;
    expected.push_back({mesg::record, {99, std::nullopt, std::nullopt}, 5});
    EXPECT_EQ(decodeSeen(concat(first, second.finish())), expected);
}

// One bad part spoils the whole input, even when the file before or after it is intact; the first
// file's messages must not be returned on their own.
TEST(FitDecoder, ChainedFilesAreAllOrNothing) {
    Encoder usesForeignDefinition;
    usesForeignDefinition.write(0, {}); // local type 0 is defined only in the file before
    Bytes badHeader = smallFile();
    badHeader[8] = '-';
    const Bytes whole = smallFile();
    const Bytes cutShort(whole.begin(), whole.end() - 1);
    const std::vector<std::pair<std::string, Bytes>> cases{
        {"definitions do not carry over", concat(smallFile(), usesForeignDefinition.finish())},
        {"second header broken", concat(smallFile(), badHeader)},
        {"first header broken", concat(badHeader, smallFile())},
        {"a stray byte after the last CRC", concat(smallFile(), Bytes{0})},
        {"a truncated second file", concat(whole, cutShort)},
    };
    for (const auto &[name, bytes] : cases)
        EXPECT_EQ(decodeSeen(bytes), std::nullopt) << name;
}

TEST(FitDecoder, ALaterDefinitionReplacesALocalType) {
    Encoder e;
    e.define(0, mesg::record, recordFields);
    e.write(0, Values{1000, 150, 100});
    // Local type 0 changes its message number, its fields and its byte order at once, so nothing
    // of the old definition may remain in use.
    e.define(0, mesg::session, sessionFields, ByteOrder::big);
    e.write(0, Values{90'000});
    EXPECT_EQ(decodeSeen(e.finish()), (std::vector<Seen>{
                                          {mesg::record, {150, 1.0, std::nullopt}, 1000},
                                          {mesg::session, {std::nullopt, std::nullopt, 90.0}, std::nullopt},
                                      }));
}

TEST(FitDecoder, TakesTheFirstOfRepeatedFieldNumbers) {
    Encoder e;
    e.define(0, mesg::record,
             std::array{FieldDefinition{3, 1, BaseType::Uint8}, FieldDefinition{3, 1, BaseType::Uint8}});
    e.write(0, Values{120, 130});
    EXPECT_EQ(decodeSeen(e.finish()),
              (std::vector<Seen>{{mesg::record, {120, std::nullopt, std::nullopt}, std::nullopt}}));
}

TEST(FitDecoder, HandlesTheLargestMessagesAndStopsAtOneByteShort) {
    // 255 fields of 255 bytes: a 65,025-byte message body.
    std::vector<FieldDefinition> wide(255, FieldDefinition{0, 255, BaseType::Byte});
    // The heart rate comes last, behind 254 * 255 = 64,770 bytes of other fields, so its value is
    // found only if offsets that large are kept exactly. Its first byte, 0x8c, is 140.
    wide[254] = FieldDefinition{3, 255, BaseType::Uint8};
    const Values values(255, FieldValue(std::string_view("\x8c")));
    Encoder e;
    e.define(0, mesg::record, wide);
    e.write(0, values);
    const Bytes bytes = e.finish();
    EXPECT_EQ(decodeSeen(bytes), (std::vector<Seen>{{mesg::record, {140, std::nullopt, std::nullopt}, std::nullopt}}));

    // Drops the two CRC bytes and one byte of the message body.
    Bytes shortOne(bytes.begin(), bytes.end() - 3);
    // The new data size is the length less the 14-byte header, the old CRC and the lost byte:
    // 65,796, or 0x010104, which is why three size bytes are written.
    shortOne[4] = static_cast<std::uint8_t>((bytes.size() - 14 - 3) & 0xFF);
    shortOne[5] = static_cast<std::uint8_t>((bytes.size() - 14 - 3) >> 8);
    shortOne[6] = static_cast<std::uint8_t>((bytes.size() - 14 - 3) >> 16);
    shortOne.resize(shortOne.size() + 2);
    shortOne[12] = shortOne[13] = 0; // header changed: no header CRC
    EXPECT_EQ(decodeSeen(withFixedCrc(shortOne)), std::nullopt);
}

TEST(FitDecoder, RefusesMoreRequestedFieldsThanItCanHold) {
    const std::vector<FieldSpec> tooMany(maxRequestedFields + 1, record::heartRate);
    EXPECT_EQ(decodeSeen(smallFile(), tooMany), std::nullopt);
    // The limit itself is still accepted; only one more is refused.
    const std::vector<FieldSpec> most(maxRequestedFields, record::heartRate);
    EXPECT_TRUE(decodeSeen(smallFile(), most).has_value());
}

} // namespace
} // namespace tw::fit
