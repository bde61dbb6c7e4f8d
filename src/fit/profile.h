#pragma once

#include "fit/base_type.h"

#include <cstdint>

// The part of the FIT profile this application reads or writes.
namespace tw::fit {

// A field of the profile: its message, its number, how it is stored and how a raw value maps
// to its unit (value = raw / scale - offset).
struct FieldSpec {
    std::uint16_t message;
    std::uint8_t number;
    BaseType type;
    double scale = 1;
    double offset = 0;
};

namespace mesg {
inline constexpr std::uint16_t session = 18;
inline constexpr std::uint16_t record = 20;
} // namespace mesg

// Field 253 of every message: seconds since the FIT epoch.
inline constexpr std::uint8_t timestampField = 253;

// FIT time stamps count seconds from 1989-12-31 00:00:00 UTC.
inline constexpr std::int64_t epochToUnixSeconds = 631'065'600;

namespace session {
inline constexpr FieldSpec startTime{mesg::session, 2, BaseType::Uint32};
inline constexpr FieldSpec sport{mesg::session, 5, BaseType::Enum};
inline constexpr FieldSpec totalElapsedTime{mesg::session, 7, BaseType::Uint32, 1000}; // s
inline constexpr FieldSpec totalTimerTime{mesg::session, 8, BaseType::Uint32, 1000};   // s
inline constexpr FieldSpec totalDistance{mesg::session, 9, BaseType::Uint32, 100};     // m
inline constexpr FieldSpec avgHeartRate{mesg::session, 16, BaseType::Uint8};           // bpm
inline constexpr FieldSpec avgPower{mesg::session, 20, BaseType::Uint16};              // W
} // namespace session

namespace record {
inline constexpr FieldSpec heartRate{mesg::record, 3, BaseType::Uint8}; // bpm
} // namespace record

// Values of the sport enum.
namespace sport {
inline constexpr int cycling = 2;
inline constexpr int swimming = 5;
} // namespace sport

} // namespace tw::fit
