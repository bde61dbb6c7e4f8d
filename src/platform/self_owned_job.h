#pragma once

#include <QObject>
#include <QPointer>

#include <QCoroSignal>

#include <chrono>
#include <memory>
#include <optional>

namespace tw::platform {

// Says once that a job has ended; what a wait listens to instead of the job itself, which
// may end (and go) before the wait begins.
class JobEnd : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void reached();
};

// Starts `job` (any QObject with start() and a finished signal) and waits at most `timeout`
// for it. `read` takes what the job found as it finishes; absent when it did not finish in
// time. The job deletes itself once it has finished, never earlier: a wait that gives up
// must not free a job that is still working (a keyring's slow unlock prompt).
template <typename Job, typename Result, typename Read>
QCoro::Task<std::optional<Result>> runSelfOwned(Job *job, Read read, std::chrono::milliseconds timeout) {
    struct Outcome {
        std::optional<Result> result;
        bool finished = false;
    };
    const auto outcome = std::make_shared<Outcome>();
    const QPointer<JobEnd> end = new JobEnd;
    QObject::connect(job, &Job::finished, job, [job, read, outcome, end] {
        outcome->result = read(*job);
        outcome->finished = true;
        job->deleteLater();
        if (end) {
            Q_EMIT end->reached();
            end->deleteLater();
        }
    });
    job->start();
    if (!outcome->finished)
        co_await qCoro(end.data(), &JobEnd::reached, timeout);
    co_return outcome->result;
}

} // namespace tw::platform
