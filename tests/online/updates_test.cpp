/*
 * Checks the question for a newer build and the download of its installer. checkForUpdate reads a
 * JSON reply from the device's server and puts an acceptable build into state.availableUpdate;
 * downloadInstaller turns such an UpdateInfo into either a file path, at index 0 of its result, or
 * a German message for the user, at index 1. On Windows, installUpdate goes on to check the
 * signature of the file. The failing downloads also check that no file stays behind.
 */
#include "account_fixture.h"
#include "core/product_info.h"
#include "online/updates.h"
#include "support/loopback_http.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

using test::Device;
using test::LoopbackHttp;

TEST(Updates, OnlyANewerBuildWithWellTypedMembersIsOffered) {
    // The running build is 6, so 6 offers nothing and 7 does. 8.0 is whole and accepted, 8.9 is
    // not. 4294967303 is 2^32 + 7 and would turn into 7 if cut to 32 bits; 2147483648.0 is one
    // more than an int holds. A missing or null version falls back to the build number as text. A
    // member of the wrong type, such as the apkUrl of 5, makes the whole reply unusable.
    const struct {
        const char *reply;
        int build; // 0: nothing offered
        const char *version;
        const char *notes;
        bool defaultUrl;
    } cases[] = {
        {R"({"build":6,"version":"0.9.4"})", 0, "", "", false},
        {R"({"build":7,"version":"0.9.5","notes":"Neu","windowsUrl":"https://x.example/s.exe","apkUrl":null})", 7,
         "0.9.5", "Neu", false},
        {R"({"build":7})", 7, "7", "", true},
        {R"({"build":8.0,"version":null,"notes":null,"windowsUrl":null})", 8, "8", "", true},
        {R"({"build":2147483647})", 2147483647, "2147483647", "", true},
        // Not a whole number an int holds: never narrowed into one that looks newer.
        {R"({"build":8.9})", 0, "", "", false},
        {R"({"build":1e30})", 0, "", "", false},
        {R"({"build":4294967303})", 0, "", "", false},
        {R"({"build":18446744073709551615})", 0, "", "", false},
        {R"({"build":2147483648.0})", 0, "", "", false},
        {R"({"build":7,"apkUrl":5})", 0, "", "", false},
        {R"({"build":"7"})", 0, "", "", false},
        {R"({"version":"1.0"})", 0, "", "", false},
        {R"([7])", 0, "", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply);
        LoopbackHttp server;
        server.on("/api/version", LoopbackHttp::json(c.reply));
        Device device(server.url());
        device.await(checkForUpdate(device.state));
        const auto update = device.state.availableUpdate.get();
        // Must stop the test on a mismatch: the checks below read through the pointer for every
        // row that expects a build.
        ASSERT_EQ(update != nullptr, c.build != 0);
        EXPECT_EQ(server.requests().at(0).header("User-Agent"), "TIDEWREN/6");
        if (!update)
            continue;
        EXPECT_EQ(update->build, c.build);
        EXPECT_EQ(update->version, QString::fromUtf8(c.version));
        EXPECT_EQ(update->notes, QString::fromUtf8(c.notes));
        // True only for rows whose reply has no windowsUrl or a null one; the row with its own
        // address must keep it.
        EXPECT_EQ(update->windowsUrl == productWebsite() + u"/downloads/TIDEWREN-Setup.exe"_s, c.defaultUrl);
    }
    Device local{QString()};
    local.await(checkForUpdate(local.state));
    EXPECT_FALSE(local.state.availableUpdate.get());
}

TEST(Updates, TheInstallerIsDownloadedWholeOrNotAtAll) {
    LoopbackHttp server;
    const std::string big(2 * 1024 * 1024, 'x');
    server.on("/big.exe", [&big](const httplib::Request &, httplib::Response &res) {
        res.set_content(big, "application/octet-stream");
    });
    server.on("/small.exe", [](const httplib::Request &, httplib::Response &res) {
        // Arrives whole and is refused all the same, while 2 MiB pass: the smallest accepted size
        // lies between the two.
        res.set_content(std::string(500 * 1024, 'x'), "application/octet-stream");
    });
    // Announces the whole installer, then the connection drops after half of it.
    server.on("/cut.exe", [&big](const httplib::Request &, httplib::Response &res) {
        // The first call, at offset 0, sends 1 MiB; the second starts at 1 MiB, returns false and
        // so ends the transfer with half of the announced length missing.
        res.set_content_provider(big.size(), "application/octet-stream",
                                 [&big](size_t offset, size_t, httplib::DataSink &sink) {
                                     if (offset >= big.size() / 2)
                                         return false;
                                     return sink.write(big.data() + offset, big.size() / 2);
                                 });
    });
    const QString updateFailed = u"Update fehlgeschlagen — lade es von "_s + productWebsite() + u"."_s;
    const struct {
        const char *path;
        QString message; // empty: downloaded
    } cases[] = {{"/missing.exe", u"Download fehlgeschlagen."_s},
                 {"/small.exe", u"Download unvollständig."_s},
                 {"/cut.exe", updateFailed},
                 {"/big.exe", QString()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        QTemporaryDir dir;
        // The build number 7 goes into the name of the saved file, which is checked below; the
        // name in the URL does not matter.
        const UpdateInfo info{7, u"0.9.5"_s, QString(), server.url() + QString::fromUtf8(c.path)};
        const auto result = QCoro::waitFor(downloadInstaller(info, dir.path()));
        if (!c.message.isEmpty()) {
            // std::get<1> throws if the result holds a path, so the index is settled first.
            ASSERT_EQ(result.index(), 1u);
            EXPECT_EQ(std::get<1>(result), c.message);
            // Whatever had been written before the failure must be gone again, as with the half
            // that /cut.exe delivers.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
        } else {
            ASSERT_EQ(result.index(), 0u);
            EXPECT_EQ(QFileInfo(std::get<0>(result)).fileName(), u"TIDEWREN-Setup-7.exe"_s);
            EXPECT_EQ(QFileInfo(std::get<0>(result)).size(), qint64(big.size()));
        }
    }
    QTemporaryDir dir;
    // Plain http to another machine is not followed; nothing is fetched.
    const auto refused = QCoro::waitFor(downloadInstaller({7, u"7"_s, QString(), u"http://192.0.2.1/s.exe"_s}, dir.path()));
    // Gives the same message as a dropped connection; only a missing and a too small file have
    // messages of their own.
    ASSERT_EQ(refused.index(), 1u);
    EXPECT_EQ(std::get<1>(refused), updateFailed);
}

#ifdef Q_OS_WIN
// Windows checks the download's signature with the system; a file that carries none is refused
// and does not stay behind in the temporary folder.
TEST(Updates, AnUnsignedInstallerIsRefusedAndDeleted) {
    LoopbackHttp server;
    server.on("/TIDEWREN-Setup.exe", [](const httplib::Request &, httplib::Response &res) {
        // The same size that passes as a plain download above, so it is not the length that gets
        // this file refused.
        res.set_content(std::string(2 * 1024 * 1024, 'x'), "application/octet-stream");
    });
    QTemporaryDir temp;
    test::ScopedEnv env;
    env.set("TMP", temp.path());
    env.set("TEMP", temp.path());
    // A precondition for the last check: if the temporary folder were not redirected, the empty
    // folder at the end would prove nothing. cleanPath evens out the separators before the
    // comparison.
    ASSERT_EQ(QDir::cleanPath(QDir::tempPath()), QDir::cleanPath(temp.path()));

    const UpdateInfo info{7, u"0.9.5"_s, QString(), server.url() + u"/TIDEWREN-Setup.exe"_s};
    const std::optional<QString> message = QCoro::waitFor(installUpdate(info));
    EXPECT_EQ(message, u"Update fehlgeschlagen — lade es von "_s + productWebsite() + u"."_s);
    EXPECT_EQ(server.requests().size(), 1u); // it was fetched, then refused
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
}
#endif

} // namespace
} // namespace tw
