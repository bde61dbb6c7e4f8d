/*
 * Checks where the app's folders lie: under the folders named by the environment if set, and
 * otherwise, without APPDATA and USERPROFILE, nowhere on Windows but in a default place on other
 * systems. The folder functions return an optional, so callers must expect an absent folder.
 */
#include "platform/paths.h"
#include "support/temp_env.h"

#include <QDir>

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(PlatformPaths, FoldersFollowTheEnvironment) {
    test::TempHome home;
    // Qt paths use forward slashes, so the root is converted before comparing with native paths.
    const QString root = QDir::toNativeSeparators(home.path());
    const QString sep = QDir::separator();
    EXPECT_EQ(platform::stateDir(), root + sep + QStringLiteral("TIDEWREN"));
    EXPECT_EQ(platform::importDir(), root + sep + QStringLiteral("Documents") + sep + QStringLiteral("TIDEWREN-Import"));
    EXPECT_EQ(platform::exportDir(), root + sep + QStringLiteral("Documents") + sep + QStringLiteral("TIDEWREN-Export"));
}

TEST(PlatformPaths, WithoutTheVariablesTheUsersFoldersAreUsed) {
    test::ScopedEnv env;
    env.unset("APPDATA");
    env.unset("USERPROFILE");
#ifdef Q_OS_WIN
    EXPECT_FALSE(platform::stateDir().has_value());
#else
    ASSERT_TRUE(platform::stateDir().has_value());
    // Only the ending is compared, because the part before it depends on the user running the
    // test.
    EXPECT_TRUE(platform::stateDir()->endsWith(QStringLiteral("/TIDEWREN")));
#endif
#ifdef Q_OS_WIN
    EXPECT_FALSE(platform::importDir().has_value());
#else
    ASSERT_TRUE(platform::importDir().has_value());
    EXPECT_TRUE(platform::importDir()->endsWith(QStringLiteral("TIDEWREN-Import")));
#endif
}

TEST(PlatformPaths, JoinUsesThePlatformSeparator) {
    EXPECT_EQ(platform::joinPath(QStringLiteral("a"), QStringLiteral("b")),
              QStringLiteral("a") + QDir::separator() + QStringLiteral("b"));
    EXPECT_FALSE(platform::defaultGarminDbPath().isEmpty());
}

} // namespace
} // namespace tw
