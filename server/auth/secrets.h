#pragma once

#include <optional>
#include <string>

namespace tws {

// Call once before anything else here; false when libsodium cannot start.
bool initSecrets();

// Argon2id with libsodium's interactive limits, in its self-describing text form.
std::optional<std::string> hashPassword(const std::string &password);
bool verifyPassword(const std::string &hash, const std::string &password);

// 256 random bits in base64url without padding: tokens, tickets, OAuth states.
std::string randomToken();
// The stored form of a token: its SHA-256 in hex, so a read database reveals no live token.
std::string tokenDigest(const std::string &token);

} // namespace tws
