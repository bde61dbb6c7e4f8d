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
inline constexpr std::uint16_t fileId = 0;
inline constexpr std::uint16_t session = 18;
inline constexpr std::uint16_t record = 20;
inline constexpr std::uint16_t workout = 26;
inline constexpr std::uint16_t workoutStep = 27;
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
inline constexpr FieldSpec distance{mesg::record, 5, BaseType::Uint32, 100}; // m, cumulative
inline constexpr FieldSpec power{mesg::record, 7, BaseType::Uint16};     // W
} // namespace record

namespace fileId {
inline constexpr FieldSpec type{mesg::fileId, 0, BaseType::Enum};
inline constexpr FieldSpec manufacturer{mesg::fileId, 1, BaseType::Uint16};
inline constexpr FieldSpec product{mesg::fileId, 2, BaseType::Uint16};
inline constexpr FieldSpec serialNumber{mesg::fileId, 3, BaseType::Uint32z};
inline constexpr FieldSpec timeCreated{mesg::fileId, 4, BaseType::Uint32};
} // namespace fileId

namespace workout {
inline constexpr FieldSpec sport{mesg::workout, 4, BaseType::Enum};
inline constexpr FieldSpec numValidSteps{mesg::workout, 6, BaseType::Uint16};
inline constexpr FieldSpec wktName{mesg::workout, 8, BaseType::String};
} // namespace workout

namespace workoutStep {
inline constexpr FieldSpec wktStepName{mesg::workoutStep, 0, BaseType::String};
inline constexpr FieldSpec durationType{mesg::workoutStep, 1, BaseType::Enum};
// duration_time when the duration type is time: scale 1000, so milliseconds are stored.
inline constexpr FieldSpec durationValue{mesg::workoutStep, 2, BaseType::Uint32, 1000};
inline constexpr FieldSpec targetType{mesg::workoutStep, 3, BaseType::Enum};
// target_hr_zone (1..5) when the target type is heart_rate.
inline constexpr FieldSpec targetValue{mesg::workoutStep, 4, BaseType::Uint32};
inline constexpr FieldSpec intensity{mesg::workoutStep, 7, BaseType::Enum};
} // namespace workoutStep

// Values of the file enum.
namespace fileType {
inline constexpr int workout = 5;
} // namespace fileType

// Values of the manufacturer type.
namespace manufacturer {
inline constexpr int development = 255;
} // namespace manufacturer

// Values of the wkt_step_duration and wkt_step_target enums.
inline constexpr int durationTypeTime = 0;
inline constexpr int targetTypeHeartRate = 1;

// Values of the intensity enum.
enum class Intensity : std::uint8_t { active = 0, rest = 1, warmup = 2, cooldown = 3, recovery = 4, interval = 5 };

// Values of the sport enum.
namespace sport {
inline constexpr int running = 1;
inline constexpr int cycling = 2;
inline constexpr int swimming = 5;
} // namespace sport

} // namespace tw::fit
