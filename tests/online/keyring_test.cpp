/*
 * Tests the platform's credential store and, on top of it, TokenVault, which keeps a login token
 * for each server address. Both tests need a real store and skip themselves where storeAvailable()
 * reports none. AppRun repeats the application's start against one server, and building several
 * with different addresses shows whether their tokens stay apart.
 */
#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "online/token_vault.h"
#include "platform/credential_store.h"

#include <QCoroTask>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

// On Linux the Secret Service comes from tests/support/with_keyring.sh; Windows has its own store.
bool storeAvailable() {
#ifdef Q_OS_WIN
    return true;
#else
    return qEnvironmentVariableIsSet("TIDEWREN_TEST_KEYRING");
#endif
}

// A macro rather than a function, because GTEST_SKIP returns from the function it is expanded in;
// inside a helper it would leave only the helper and the test would go on.
#define REQUIRE_CREDENTIAL_STORE()                                                                                     \
    if (!storeAvailable())                                                                                             \
    GTEST_SKIP() << "no credential store to test against (dbus-run-session and gnome-keyring-daemon)"

TEST(CredentialStore, KeepsReadsAndForgetsASecret) {
    REQUIRE_CREDENTIAL_STORE();
    const QString key = u"test-secret"_s;
    EXPECT_TRUE(QCoro::waitFor(platform::writeSecret(key, u"geheim äöü"_s)));
    EXPECT_EQ(QCoro::waitFor(platform::readSecret(key)), u"geheim äöü"_s);
    EXPECT_TRUE(QCoro::waitFor(platform::writeSecret(key, u"neu"_s)));
    EXPECT_EQ(QCoro::waitFor(platform::readSecret(key)), u"neu"_s) << "a second write replaces the first";
    EXPECT_TRUE(QCoro::waitFor(platform::deleteSecret(key)));
    EXPECT_EQ(QCoro::waitFor(platform::readSecret(key)), std::nullopt);
}

struct AppRun {
    // Started as the application starts: the token this server issued, then the rest.
    explicit AppRun(const QString &server) : state(store, clock, {u"/tmp/HealthData"_s, server}) {
        // The loaded token is in the state before keep() begins, so a later login or logout is the
        // first token change the vault meets.
        state.authToken.set(QCoro::waitFor(TokenVault::load(state.serverUrl())));
        state.restoreState();
        vault.keep(state);
        state.persistOnChange();
    }
    FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(7, 30))};
    // Starts empty in every run, so a token found by a later run can only have come from the
    // credential store.
    Store store{std::nullopt};
    AppState state;
    TokenVault vault;
};

// The vault writes as the token changes, without being waited for; this waits for the store to agree.
bool vaultHolds(const QString &server, const std::optional<QString> &token) {
    // Loads afresh until the result equals the token and gives up with false after 10 seconds.
    // Passing nullopt waits for the token's removal.
    return QTest::qWaitFor([&] { return QCoro::waitFor(TokenVault::load(server)) == token; }, 10000);
}

TEST(TokenVault, ATokenBelongsToTheServerThatIssuedIt) {
    REQUIRE_CREDENTIAL_STORE();
    const QString home = u"https://konto.tidewren.example"_s;
    const QString other = u"https://anderer-server.example"_s;
    {
        AppRun run(home);
        run.state.authToken.set(u"tok-home"_s);
        // Waiting inside the block lets the write finish while this run's state and vault still
        // exist.
        ASSERT_TRUE(vaultHolds(home, u"tok-home"_s));
    }
    EXPECT_EQ(QCoro::waitFor(TokenVault::load(other)), std::nullopt) << "never offered to another server";
    {
        AppRun run(other);
        run.state.authToken.set(u"tok-other"_s);
        ASSERT_TRUE(vaultHolds(other, u"tok-other"_s));
        run.state.authToken.set(std::nullopt); // logging out there
        ASSERT_TRUE(vaultHolds(other, std::nullopt));
    }
    AppRun again(home);
    EXPECT_EQ(again.state.authToken(), u"tok-home"_s) << "the first server's session is untouched";
    again.state.authToken.set(std::nullopt);
    EXPECT_TRUE(vaultHolds(home, std::nullopt));
}

} // namespace
} // namespace tw
