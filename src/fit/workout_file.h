#pragma once

#include "fit/profile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tw::fit {

// One timed step with a heart-rate zone as its target.
struct TimedStep {
    std::string name; // UTF-8
    std::uint32_t seconds = 0;
    std::uint8_t heartRateZone = 1;
    Intensity intensity = Intensity::active;
};

struct WorkoutFile {
    std::string name; // UTF-8
    int sport = sport::running;
    std::uint32_t timeCreated = 0; // seconds since the FIT epoch
    std::vector<TimedStep> steps;
};

// The serial number every workout file of this application carries.
inline constexpr std::uint32_t workoutSerialNumber = 1'380'537'416;

// A FIT workout file: file id, workout, one workout step per step. Names longer than a FIT
// string field holds are cut at a character boundary; durations beyond the field's range are
// stored as its largest valid value.
std::vector<std::uint8_t> encodeWorkoutFile(const WorkoutFile &file);

} // namespace tw::fit
