#include "core/serial_queue.h"

#include <QPromise>

#include <memory>

namespace tw {

SerialQueue::SerialQueue() : context_(new QObject) {
    context_->moveToThread(&thread_);
    thread_.start();
}

SerialQueue::~SerialQueue() {
    // Queued behind every job posted so far, so all of them still run.
    QMetaObject::invokeMethod(context_, [this] { thread_.quit(); }, Qt::QueuedConnection);
    thread_.wait();
    delete context_;
}

QFuture<void> SerialQueue::post(std::function<void()> job) {
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    promise->start();
    QMetaObject::invokeMethod(
        context_,
        [promise, job = std::move(job)] {
            job();
            promise->finish();
        },
        Qt::QueuedConnection);
    return future;
}

} // namespace tw
