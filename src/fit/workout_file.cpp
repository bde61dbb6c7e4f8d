/*
 * Turns a WorkoutFile into the bytes of a FIT file: a file id message, a workout message, then one
 * workout step message per step. Each message kind is defined in the Encoder before its data is
 * written, and the values have to follow the field order of that definition. Names pass through
 * fitString both when a field is sized and when it is filled, so size and content agree.
 */
#include "fit/workout_file.h"

#include "fit/encoder.h"

#include <algorithm>
#include <array>
#include <limits>

namespace tw::fit {

namespace {

// A string field holds at most 255 bytes including the terminating zero.
constexpr std::size_t maxStringBytes = 254;

// The result is a view into the caller's text, not a copy, so that text has to outlive it.
std::string_view fitString(std::string_view utf8) {
    if (utf8.size() <= maxStringBytes)
        return utf8;
    // utf8[end] is the first byte dropped. With a two-byte character at indexes 253 and 254, index
    // 254 holds a continuation byte, so end steps back to 253 and the whole character goes.
    std::size_t end = maxStringBytes;
    // Never cut inside a multi-byte character: continuation bytes are 10xxxxxx.
    while (end > 0 && (static_cast<std::uint8_t>(utf8[end]) & 0xC0) == 0x80)
        --end;
    return utf8.substr(0, end);
}

// Expects text already shortened by fitString: 254 bytes give 255, while 255 bytes would wrap to
// 0.
std::uint8_t stringFieldSize(std::string_view value) { return static_cast<std::uint8_t>(value.size() + 1); }

FieldDefinition field(const FieldSpec &spec, std::size_t size) {
    return {spec.number, static_cast<std::uint8_t>(size), spec.type};
}

FieldDefinition field(const FieldSpec &spec) { return field(spec, baseTypeSize(spec.type)); }

std::uint32_t milliseconds(std::uint32_t seconds) {
    constexpr std::uint32_t most = std::numeric_limits<std::uint32_t>::max();
    // Multiplied in 64 bits so the product cannot wrap: 4,294,968 s give 4,294,968,000, past the
    // 32-bit range, and are stored as 4,294,967,294.
    const std::uint64_t ms = std::uint64_t{seconds} * 1000;
    // The largest value is the field's "invalid"; stay one below it.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(ms, most - 1));
}

} // namespace

std::vector<std::uint8_t> encodeWorkoutFile(const WorkoutFile &file) {
    enum : std::uint8_t { fileIdLocal, workoutLocal, stepLocal };
    Encoder e;

    // The creation time stands before the serial number although its field number is higher; the
    // values below keep that order.
    e.define(fileIdLocal, mesg::fileId,
             std::array{field(fileId::type), field(fileId::manufacturer), field(fileId::product),
                        field(fileId::timeCreated), field(fileId::serialNumber)});
    e.write(fileIdLocal, std::array{FieldValue(fileType::workout), FieldValue(manufacturer::development),
                                    FieldValue(0), FieldValue(file.timeCreated),
                                    FieldValue(workoutSerialNumber)});

    const std::string_view name = fitString(file.name);
    e.define(workoutLocal, mesg::workout,
             std::array{field(workout::wktName, stringFieldSize(name)), field(workout::sport),
                        field(workout::numValidSteps)});
    e.write(workoutLocal,
            std::array{FieldValue(name), FieldValue(file.sport), FieldValue(file.steps.size())});

    // One definition for all steps: the name field as wide as the longest name, shorter ones padded.
    std::size_t nameSize = 1;
    // Without steps, or with empty names only, the size stays 1, just the terminating zero.
    for (const TimedStep &step : file.steps)
        nameSize = std::max<std::size_t>(nameSize, stringFieldSize(fitString(step.name)));
    e.define(stepLocal, mesg::workoutStep,
             std::array{field(workoutStep::wktStepName, nameSize), field(workoutStep::intensity),
                        field(workoutStep::durationType), field(workoutStep::durationValue),
                        field(workoutStep::targetType), field(workoutStep::targetValue)});
    for (const TimedStep &step : file.steps)
        e.write(stepLocal, std::array{FieldValue(fitString(step.name)),
                                      FieldValue(static_cast<std::uint8_t>(step.intensity)),
                                      FieldValue(durationTypeTime), FieldValue(milliseconds(step.seconds)),
                                      FieldValue(targetTypeHeartRate), FieldValue(step.heartRateZone)});
    return e.finish();
}

} // namespace tw::fit
