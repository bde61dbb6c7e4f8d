/*
 * Checks who frees a job passed to runSelfOwned(): the job deletes itself after finishing, even
 * when the caller stopped waiting long before. FakeJob finishes only when told to, so both orders
 * can be played through.
 */
#include "platform/self_owned_job.h"

#include <QCoroTask>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace tw::platform {
namespace {

// Shaped like a credential-store job: started, it reports once, whenever the test says.
class FakeJob : public QObject {
    Q_OBJECT
public:
    void start() { started = true; }
    void finish(QString found) {
        // The text must be stored before the signal goes out, because textOf() reads it from the
        // finished job.
        text = std::move(found);
        Q_EMIT finished(this);
    }
    bool started = false;
    QString text;
Q_SIGNALS:
    void finished(FakeJob *job);
};

QString textOf(const FakeJob &job) { return job.text; }

// Delivers pending deleteLater() calls at once, so the checks need not rely on an event loop.
void deleteLaterNow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(SelfOwnedJob, AJobFinishingInTimeGivesItsResultAndGoes) {
    auto *job = new FakeJob;
    // Turns null when the job is deleted, so it can be tested where the raw pointer would dangle.
    QPointer<FakeJob> alive(job);
    auto task = runSelfOwned<FakeJob, QString>(job, textOf, std::chrono::seconds(30));
    EXPECT_TRUE(job->started);
    job->finish(QStringLiteral("geheim"));
    EXPECT_EQ(QCoro::waitFor(std::move(task)), QStringLiteral("geheim"));
    deleteLaterNow();
    EXPECT_FALSE(alive) << "a finished job deletes itself";
}

TEST(SelfOwnedJob, AJobOutlastingTheWaitStaysAliveUntilItFinishes) {
    auto *job = new FakeJob;
    QPointer<FakeJob> alive(job);
    EXPECT_EQ(QCoro::waitFor(runSelfOwned<FakeJob, QString>(job, textOf, std::chrono::milliseconds(20))), std::nullopt);
    deleteLaterNow();
    ASSERT_TRUE(alive) << "still working (an unlock prompt): freeing it now would leave it on freed memory";
    job->finish(QStringLiteral("spät"));
    deleteLaterNow();
    EXPECT_FALSE(alive) << "gone once it has finished";
}

} // namespace
} // namespace tw::platform

#include "self_owned_job_test.moc"
