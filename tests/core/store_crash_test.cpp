#include "core/store.h"
#include "store_crash_snapshot.h"

#include "support/child_start.h"
#include "support/temp_env.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

using test::crashSnapshot;
using test::crashSnapshotIn;

// The snapshot a fresh start sees, or absent when it sees anything else.
std::optional<qint64> snapshotAtNextStart(const QString &dir) {
    Store store(dir);
    test::runTask(store.init());
    return crashSnapshotIn(store.data());
}

// A writer killed at any moment leaves a file that the next start reads as one
// complete snapshot, never an older one than the last start saw.
TEST(StoreCrashTest, KilledWriterAlwaysLeavesTheLastCompleteSnapshot) {
    test::TempHome home;
    const QString dir = home.stateDir();
    {
        Store store(dir);
        test::runTask(store.init());
        store.set(u"state"_s, crashSnapshot(0));
    }

    // A failing run is replayed with TIDEWREN_CRASH_SEED set to the seed it printed.
    bool fromEnvironment = false;
    const quint32 given = qEnvironmentVariable("TIDEWREN_CRASH_SEED").toUInt(&fromEnvironment);
    const quint32 seed = fromEnvironment ? given : QRandomGenerator::global()->generate();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (TIDEWREN_CRASH_SEED)");
    QRandomGenerator random(seed);
    qint64 seen = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QProcess writer;
        ASSERT_TRUE(test::startChild(writer, QStringLiteral(STORE_CRASH_WRITER), {dir})) << writer.errorString().toStdString();
        ASSERT_TRUE(writer.waitForReadyRead(10000)) << "the writer never got going";
        QThread::msleep(random.bounded(5, 60));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(5000));

        // The rename never leaves the folder without state.json.
        ASSERT_TRUE(QFile::exists(home.stateFile()));
        const QByteArray bytes = test::readAll(home.stateFile());
        const auto onDisk = crashSnapshotIn(parseJson(std::string_view(bytes.constData(), size_t(bytes.size()))));
        ASSERT_TRUE(onDisk) << "state.json holds no complete snapshot";
        EXPECT_GE(*onDisk, seen);
        EXPECT_EQ(snapshotAtNextStart(dir), onDisk);
        seen = *onDisk;
    }
    EXPECT_GT(seen, 0);
}

} // namespace
} // namespace tw
