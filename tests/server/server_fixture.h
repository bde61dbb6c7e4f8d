#pragma once

#include "server_process.h"
#include "store/database.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QSaveFile>
#include <QTemporaryDir>

#include <memory>

namespace tws::test {

using Json = nlohmann::ordered_json;

// Runs each test against SQLite and, where a test cluster is running, PostgreSQL.
class ServerTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        database_ = GetParam().database(dir_);
        if (database_.isEmpty())
            GTEST_SKIP() << Backend::unavailableReason();
    }
    // The test thread's connection is reused whatever the target, so a test that stopped
    // early must not hand its database to the next one.
    void TearDown() override { Database(database_).release(); }

    // A started server with these configuration keys (TIDEWREN_SERVER_* names).
    ServerProcess &server(std::map<QString, QString> settings = {}) {
        servers_.push_back(std::make_unique<ServerProcess>(database_, std::move(settings)));
        EXPECT_TRUE(servers_.back()->start()) << servers_.back()->log();
        return *servers_.back();
    }
    // The server's database, opened by the test itself.
    Database database() const { return Database(database_); }
    const QTemporaryDir &dir() const { return dir_; }
    bool sqlite() const { return GetParam().name == "sqlite"; }

private:
    QTemporaryDir dir_;
    QString database_;
    std::vector<std::unique_ptr<ServerProcess>> servers_;
};

// The server's rate limits read their time from this file, so a test sets the time instead of
// hoping its requests fit in a window.
class LimitsClock {
public:
    explicit LimitsClock(const QTemporaryDir &dir) : file_(dir.filePath(QStringLiteral("limits-clock"))) { set(0); }

    // Whole seconds; the server's windows count from whatever the test starts with.
    void set(qint64 seconds) const {
        QSaveFile out(file_); // the server never reads half a number
        EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(QByteArray::number(seconds)) > 0 && out.commit());
    }
    std::pair<const QString, QString> setting() const {
        return {QStringLiteral("TIDEWREN_SERVER_LIMITS_CLOCK_FILE"), file_};
    }

private:
    QString file_;
};

inline std::string backendName(const ::testing::TestParamInfo<Backend> &info) { return info.param.name; }

#define TWS_ON_BOTH_BACKENDS(suite)                                                                                   \
    INSTANTIATE_TEST_SUITE_P(Storage, suite, ::testing::Values(Backend{"sqlite"}, Backend{"postgres"}), backendName)

inline Json body(const httplib::Result &reply) {
    return reply ? Json::parse(reply->body, nullptr, false) : Json();
}
inline int status(const httplib::Result &reply) { return reply ? reply->status : 0; }

} // namespace tws::test
