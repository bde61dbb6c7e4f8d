#include "online/token_vault.h"

#include "core/app_state.h"
#include "core/store.h"
#include "platform/credential_store.h"

namespace tw {

namespace {

const QString secretKey = QStringLiteral("account-token");
const QString legacyKey = QStringLiteral("authToken");

QCoro::Task<> store(std::optional<QString> token) {
    if (token)
        co_await platform::writeSecret(secretKey, *token);
    else
        co_await platform::deleteSecret(secretKey);
}

} // namespace

QCoro::Task<std::optional<QString>> TokenVault::load() { return platform::readSecret(secretKey); }

void TokenVault::keep(AppState &state) {
    if (state.store().getString(legacyKey)) {
        store(state.authToken.get());
        state.store().set(legacyKey, nullptr);
    }
    subscription_ = state.authToken.listen([](const std::optional<QString> &token) { store(token); });
}

} // namespace tw
