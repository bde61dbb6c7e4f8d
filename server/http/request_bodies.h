#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tws {

using Json = nlohmann::ordered_json;

inline constexpr std::size_t maxCredentialsBytes = 8 * 1024;
inline constexpr std::size_t maxSyncBytes = 64 * 1024;
inline constexpr std::size_t maxTelemetryBytes = 16 * 1024;
inline constexpr int minPasswordLength = 8;        // characters, as the app counts them
inline constexpr std::size_t maxPasswordBytes = 1024;

// The body as a JSON object, or nothing when it is not valid UTF-8 JSON or no object.
std::optional<Json> jsonObject(std::string_view body);

struct Credentials {
    std::string email; // trimmed, lower case
    std::string password;
    std::string name;  // trimmed; empty for a login
};

// {"email", "password"} for a login, plus "name" for a registration; nothing when a
// member is missing or not a string.
std::optional<Credentials> loginCredentials(const Json &body);
std::optional<Credentials> registration(const Json &body);

// A password the server takes: at least 8 characters (UTF-16 units, as the app
// counts) and at most 1,024 bytes, so hashing cannot be made arbitrarily slow.
bool acceptablePassword(const std::string &password);
// Looks like an address: one "@" with text on both sides, no blanks or control characters,
// at most 254 bytes.
bool plausibleEmail(const std::string &email);

// The profile members the app syncs, in its order and with their JSON types checked;
// other members are dropped. Nothing when a known member has the wrong type.
std::optional<Json> syncBlob(const Json &body);

} // namespace tws
