// The account routes in this process, where the test can take every hash slot itself: the
// server's own hashing workers never outnumber the slots.
#include "auth/secrets.h"
#include "http/routes.h"
#include "http/server_context.h"
#include "store/migrations.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tws {
namespace {

TEST(HashSlots, WhenNoSlotFreesLoginsAndRegistrationsAnswer503) {
    ASSERT_TRUE(initSecrets());
    QTemporaryDir dir;
    const ServerConfig config;
    const Database database(dir.filePath(QStringLiteral("server.db")));
    migrate(database);
    // The context gets the hash of a random token, so no password used in this test matches it.
    ServerContext context(config, database, *hashPassword(randomToken()));
    Router router;
    addAccountRoutes(router, context);
    const auto post = [&](const std::string &path) {
        HttpRequest request;
        request.method = "POST";
        request.path = path;
        request.body = R"({"email":"ann@test.de","password":"geheim123"})";
        request.remoteAddress = "127.0.0.1";
        return router.handle(request);
    };

    // Each slot sits behind a pointer in this vector so that it outlives its loop round, and
    // dropping an element gives exactly one slot back.
    std::vector<std::unique_ptr<HashSlots::Slot>> taken;
    for (int i = 0; i < HashSlots::count(); ++i) {
        taken.push_back(std::make_unique<HashSlots::Slot>(context.hashing));
        EXPECT_TRUE(*taken.back());
    }
    // Both refusals must leave no account behind, because the same address is registered again
    // below and has to answer 200.
    for (const std::string path : {"/api/register", "/api/login"}) {
        const HttpResponse busy = post(path);
        EXPECT_EQ(busy.status, 503) << path;
        EXPECT_EQ(busy.body, R"({"error":"busy, try again"})") << path;
    }
    // One slot is enough for both requests, since they run one after the other on this thread.
    // Registration goes first, as the login needs its account.
    taken.pop_back();
    EXPECT_EQ(post("/api/register").status, 200) << "one slot free again";
    EXPECT_EQ(post("/api/login").status, 200);
    database.release();
}

} // namespace
} // namespace tws
