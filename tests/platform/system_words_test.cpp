#include "platform/paths.h"
#include "platform/system_words.h"
#include "support/temp_env.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

TEST(SystemWords, WindowsKeepsItsWordsElsewhereTheRealFolderAndService) {
    test::TempHome home;
#ifdef Q_OS_WIN
    EXPECT_EQ(platform::importFolderWords(), u"Dokumente\\TIDEWREN-Import"_s);
    EXPECT_EQ(platform::exportFolderWords(), u"Dokumente\\TIDEWREN-Export"_s);
    EXPECT_EQ(platform::documentsFolderWords(), u"Dokumente"_s);
    EXPECT_EQ(platform::locationServiceWords(), u"Windows-Ortungsdienst"_s);
    EXPECT_EQ(platform::inSystemWords(), u"in Windows"_s);
#else
    EXPECT_EQ(platform::importFolderWords(), platform::importDir());
    EXPECT_EQ(platform::exportFolderWords(), platform::exportDir());
    EXPECT_EQ(platform::locationServiceWords(), u"Ortungsdienst des Systems"_s);
    EXPECT_EQ(platform::inSystemWords(), u"im System"_s);

    // Below the home folder, "~" stands for it.
    test::ScopedEnv env;
    env.set("USERPROFILE", QDir::homePath());
    EXPECT_EQ(platform::importFolderWords(), u"~/Documents/TIDEWREN-Import"_s);
    EXPECT_EQ(platform::exportFolderWords(), u"~/Documents/TIDEWREN-Export"_s);
    EXPECT_EQ(platform::documentsFolderWords(), u"~/Documents"_s);
    env.set("USERPROFILE", QDir::homePath() + u"-other"_s); // a neighbour of home is not home
    EXPECT_EQ(platform::importFolderWords(), QDir::homePath() + u"-other/Documents/TIDEWREN-Import"_s);
#endif
}

} // namespace
} // namespace tw
