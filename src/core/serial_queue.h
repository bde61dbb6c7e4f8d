#pragma once

#include <QFuture>
#include <QThread>

#include <functional>

namespace tw {

// Runs jobs one after another, in the order posted, on a thread of its own.
// Unlike a pool task, a job here is never pulled onto a thread that waits for
// it, so the order holds even when someone blocks on a future.
class SerialQueue {
public:
    SerialQueue();
    ~SerialQueue(); // runs every job already posted, then stops
    SerialQueue(const SerialQueue &) = delete;
    SerialQueue &operator=(const SerialQueue &) = delete;

    QFuture<void> post(std::function<void()> job);

private:
    QThread thread_;
    QObject *context_; // lives on thread_; jobs are queued calls into it
};

} // namespace tw
