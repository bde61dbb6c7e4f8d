#pragma once

#include "config/server_config.h"
#include "http/request_bodies.h"

#include <optional>

namespace tws {

inline constexpr int maxExercises = 100;

// AccessLink's exercise list in the app's shape: {"startDate", "durationIso", "sport",
// "distanceM", "avgHr"}, newest first, at most 100.
Json appExercises(const Json &accessLinkList);

// Fetches the athlete's exercises from AccessLink; nothing when Polar fails or answers
// something unreadable.
std::optional<Json> fetchPolarExercises(const ProviderConfig &config, const std::string &accessToken);

} // namespace tws
