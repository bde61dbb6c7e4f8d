/*
 * Both tests end in expectSameReading, which decodes the bytes with our decoder and compares them
 * with the JSON the oracle script returned for the same file. In one test the script writes the
 * files and reports its readings; in the other, writtenByOurEncoder builds the file and the script
 * reads it. Each side is reduced to the chosen session fields plus time and heart rate per record.
 * A value that is absent is nullopt on our side and null in the JSON.
 */
#include "core/json.h"
#include "support/node_oracle.h"
#include "support/temp_env.h"

#include "fit/decoder.h"
#include "fit/encoder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Our decoder against the official FIT SDK for JavaScript, run by the machine's Node:
// files the SDK writes (some reshaped to big-endian and compressed timestamps by the oracle
// script), and files our encoder writes, read by both.
namespace tw::fit {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The position in this array is the index passed to Message::value, so the order matters: session
// fields take 0 to 6 and the record's heart rate takes 7.
constexpr std::array requested{session::startTime,      session::sport,         session::totalElapsedTime,
                               session::totalTimerTime, session::totalDistance, session::avgHeartRate,
                               session::avgPower,       record::heartRate};
// Serves twice: as the number of session fields and as the index of record::heartRate right behind
// them. A new session field has to go before the heart rate, with this count and sessionKeys
// changed in step.
constexpr std::size_t sessionFieldCount = 7;
// The oracle's names of the session fields, in the order of `requested`.
const std::array<const char *, sessionFieldCount> sessionKeys{
    "startTime", "sport", "totalElapsedTime", "totalTimerTime", "totalDistance", "avgHeartRate", "avgPower"};

struct Reading {
    std::vector<std::array<std::optional<double>, sessionFieldCount>> sessions;
    std::vector<std::pair<std::optional<std::uint32_t>, std::optional<double>>> records; // time, heart rate
};

// Gives nullopt when decode reports failure, even if some messages had already been collected.
std::optional<Reading> decodeOurs(const Bytes &bytes) {
    Reading r;
    const bool ok = decode(bytes, requested, [&](const Message &m) {
        if (m.number() == mesg::record) {
            r.records.emplace_back(m.timestamp(), m.value(sessionFieldCount));
            return;
        }
        // Whatever is not a record is taken as a session. A message of another kind would add a
        // row here and show up as a wrong session count in expectSameReading.
        auto &fields = r.sessions.emplace_back();
        for (std::size_t i = 0; i < sessionFieldCount; ++i)
            fields[i] = m.value(i);
    });
    if (!ok)
        return std::nullopt;
    return r;
}

// Keeps an absent value apart from a real 0.
std::optional<double> number(const Json &v) { return v.is_null() ? std::nullopt : std::optional(v.get<double>()); }

// The ASSERT macros return from this function only, so a caller looping over files still goes on
// to the next one after a mismatch.
void expectSameReading(const Bytes &bytes, const Json &sdk) {
    const std::string file = sdk.at("file").get<std::string>();
    SCOPED_TRACE(file);
    EXPECT_TRUE(sdk.at("errors").empty()) << sdk.at("errors").dump();
    const auto ours = decodeOurs(bytes);
    ASSERT_TRUE(ours);

    const Json &sessions = sdk.at("sessions");
    // Equal sizes come first because the loop indexes our sessions by the oracle's count.
    ASSERT_EQ(ours->sessions.size(), sessions.size());
    for (std::size_t s = 0; s < sessions.size(); ++s)
        for (std::size_t i = 0; i < sessionFieldCount; ++i) {
            const auto expected = number(sessions[s].at(sessionKeys[i]));
            // Presence is settled before the value, so the dereference below never meets an empty
            // optional.
            ASSERT_EQ(ours->sessions[s][i].has_value(), expected.has_value()) << "session " << s << ' ' << sessionKeys[i];
            if (expected) {
                // Allows a few units in the last place, as the two sides may round differently
                // when they scale a raw value.
                EXPECT_DOUBLE_EQ(*ours->sessions[s][i], *expected) << "session " << s << ' ' << sessionKeys[i];
            }
        }

    const Json &records = sdk.at("records");
    ASSERT_EQ(ours->records.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto time = number(records[i].at("timestamp"));
        // JSON numbers are read as double, which holds every 32-bit integer exactly, so casting
        // back loses nothing. An absent time must be absent on both sides.
        ASSERT_EQ(ours->records[i].first, time ? std::optional(static_cast<std::uint32_t>(*time)) : std::nullopt)
            << "record " << i;
        ASSERT_EQ(ours->records[i].second, number(records[i].at("heartRate"))) << "record " << i;
    }
}

std::optional<Json> runOracle(const QStringList &arguments) {
    return test::runNodeOracle(QStringLiteral(TIDEWREN_FIT_ORACLE), arguments);
}

Bytes readFile(const QString &path) {
    const QByteArray bytes = test::readAll(path);
    return Bytes(bytes.begin(), bytes.end());
}

TEST(FitSdkCrossCheck, ReadsWhatTheSdkWrites) {
    QTemporaryDir dir;
    const auto readings = runOracle({QStringLiteral("write"), dir.path()});
    ASSERT_TRUE(readings);
    // Plain, several sessions, developer fields, big-endian, compressed timestamps, chained.
    EXPECT_EQ(readings->size(), 8u);
    for (const Json &sdk : *readings)
        expectSameReading(readFile(dir.filePath(QString::fromStdString(sdk.at("file").get<std::string>()))), sdk);
}

// A file in the less common forms: 12-byte header, big-endian definitions, a developer field,
// strings, invalid values.
Bytes writtenByOurEncoder() {
    constexpr std::uint16_t fileIdMesg = 0, fieldDescriptionMesg = 206, developerDataIdMesg = 207;
    Encoder e(HeaderStyle::short12);
    e.define(0, fileIdMesg,
             std::array{FieldDefinition{0, 1, BaseType::Enum}, FieldDefinition{1, 2, BaseType::Uint16},
                        FieldDefinition{8, 16, BaseType::String}},
             ByteOrder::big);
    e.write(0, std::array{FieldValue(4), FieldValue(255), FieldValue(std::string_view("Tidewren"))});
    // Local number 1 is defined here and again below for another message. The later definition
    // replaces the earlier one, so a reader must use the latest. Both messages precede the record
    // definition because they describe the developer field it uses.
    e.define(1, developerDataIdMesg,
             std::array{FieldDefinition{1, 16, BaseType::Byte}, FieldDefinition{3, 1, BaseType::Uint8}});
    e.write(1, std::array{FieldValue(std::string_view("0123456789abcdef")), FieldValue(0)});
    e.define(1, fieldDescriptionMesg,
             std::array{FieldDefinition{0, 1, BaseType::Uint8}, FieldDefinition{1, 1, BaseType::Uint8},
                        FieldDefinition{2, 1, BaseType::Uint8}, FieldDefinition{3, 8, BaseType::String}});
    e.write(1, std::array{FieldValue(0), FieldValue(0), FieldValue(0x84), FieldValue(std::string_view("breaths"))});

    e.define(2, mesg::record,
             std::array{FieldDefinition{timestampField, 4, BaseType::Uint32}, FieldDefinition{3, 1, BaseType::Uint8},
                        FieldDefinition{5, 4, BaseType::Uint32}},
             ByteOrder::big, std::array{DeveloperFieldDefinition{0, 2, 0}});
    // Two bytes, the size given in the developer field definition, with the high byte first as in
    // the big-endian record: 0x001C is 28.
    const std::array<std::uint8_t, 2> breaths{0x00, 0x1C};
    for (std::uint32_t i = 0; i < 300; ++i) {
        // An empty FieldValue marks a missing heart rate, at records 3, 10, 17 and so on. The
        // others run from 90 to 189, which fits the one-byte field.
        const FieldValue bpm = i % 7 == 3 ? FieldValue() : FieldValue(90 + i % 100);
        e.write(2, std::array{FieldValue(1'000'000'000 + 2 * i), bpm, FieldValue(i * 250)}, breaths);
    }
    e.define(3, mesg::session,
             std::array{FieldDefinition{2, 4, BaseType::Uint32}, FieldDefinition{5, 1, BaseType::Enum},
                        FieldDefinition{7, 4, BaseType::Uint32}, FieldDefinition{8, 4, BaseType::Uint32},
                        FieldDefinition{9, 4, BaseType::Uint32}, FieldDefinition{16, 1, BaseType::Uint8},
                        FieldDefinition{20, 2, BaseType::Uint16}},
             ByteOrder::big);
    // Values follow the order of the definition and are raw, before scaling: 598'500 is read back
    // as 598.5 and 747'500 as 7475. The two empty ones, elapsed time and power, must come back as
    // null.
    e.write(3, std::array{FieldValue(1'000'000'000), FieldValue(2), FieldValue(), FieldValue(598'500),
                          FieldValue(747'500), FieldValue(133), FieldValue()});
    return e.finish();
}

TEST(FitSdkCrossCheck, TheSdkReadsWhatOurEncoderWrites) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("encoder.fit"));
    const Bytes bytes = writtenByOurEncoder();
    test::writeAll(path, QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
    const auto readings = runOracle({QStringLiteral("read"), path});
    ASSERT_TRUE(readings);
    ASSERT_EQ(readings->size(), 1u);
    const Json &sdk = readings->at(0);
    EXPECT_TRUE(sdk.at("integrity").get<bool>());
    // The string field is 16 bytes wide and the name has eight letters, so this also checks that
    // the padding is dropped on reading.
    EXPECT_EQ(sdk.at("fileIds").dump(), R"([{"type":4,"manufacturer":255,"productName":"Tidewren"}])");
    EXPECT_EQ(sdk.at("sessions").dump(),
              R"([{"startTime":1000000000,"sport":2,"totalElapsedTime":null,"totalTimerTime":598.5,)"
              R"("totalDistance":7475,"avgHeartRate":133,"avgPower":null}])");
    ASSERT_EQ(sdk.at("records").size(), 300u);
    // Record 3 is the first with 3 as remainder of 7, hence no heart rate, and its time is the
    // start plus 2 * 3. Record 4 has 90 + 4 = 94.
    EXPECT_EQ(sdk.at("records")[3].dump(), R"({"timestamp":1000000006,"heartRate":null})");
    EXPECT_EQ(sdk.at("records")[4].dump(), R"({"timestamp":1000000008,"heartRate":94})");
    // The literals above check the oracle's reading; this holds our own decoder to the same
    // result.
    expectSameReading(bytes, sdk);
}

} // namespace
} // namespace tw::fit
