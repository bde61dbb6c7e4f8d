#pragma once

#include "config/server_config.h"

#include <optional>
#include <string>

namespace tws {

// What a provider gives for an authorisation code.
struct TokenGrant {
    std::string accessToken;
    std::string refreshToken;
    std::string providerUser;
    qint64 expiresAtMs = 0; // 0: does not expire
};

// The provider's authorisation page for this account's state and our callback.
std::string authorizeAddress(const QString &provider, const ProviderConfig &config, const std::string &state,
                             const std::string &redirectUri);

// Trades the code for tokens at the provider; for Polar the user is then registered
// with AccessLink, which it requires before any data is read. Nothing on any failure.
std::optional<TokenGrant> exchangeCode(const QString &provider, const ProviderConfig &config, const std::string &code,
                                       const std::string &redirectUri, qint64 accountId);

} // namespace tws
