/*
 * Mirrors the account token into the system's credential store under a key that includes the
 * server address. load reads an entry back; keep subscribes to later changes.
 */
#include "online/token_vault.h"

#include "core/app_state.h"
#include "core/store.h"
#include "platform/credential_store.h"

namespace tw {

namespace {

const QString legacyKey = QStringLiteral("authToken");

QString secretKey(const QString &serverUrl) { return QStringLiteral("account-token@") + serverUrl; }

// Takes its arguments by value because callers do not await the task.
QCoro::Task<> store(QString key, std::optional<QString> token) {
    if (token)
        co_await platform::writeSecret(key, *token);
    else
        co_await platform::deleteSecret(key);
}

} // namespace

QCoro::Task<std::optional<QString>> TokenVault::load(QString serverUrl) {
    return platform::readSecret(secretKey(serverUrl));
}

void TokenVault::keep(AppState &state) {
    if (state.store().getString(legacyKey)) {
        store(secretKey(state.serverUrl()), state.authToken());
        state.store().set(legacyKey, nullptr);
    }
    // The key is built when the token changes, so a new serverUrl must be set before its token.
    subscription_ = state.authToken.listen(
        [&state](const std::optional<QString> &token) { store(secretKey(state.serverUrl()), token); });
}

} // namespace tw
