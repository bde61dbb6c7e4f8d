#include "platform/credential_store.h"

#include <qt6keychain/keychain.h>

#include <QCoroSignal>

#include <chrono>
#include <memory>

namespace tw::platform {

namespace {

const QString service = QStringLiteral("TIDEWREN");
// A store that does not answer must not hold up the start.
constexpr std::chrono::seconds answerTimeout{5};

// Runs the job and waits for its end; false on an error or no answer in time.
QCoro::Task<bool> finished(QKeychain::Job *job) {
    job->setAutoDelete(false);
    job->start();
    const auto done = co_await qCoro(job, &QKeychain::Job::finished, answerTimeout);
    co_return done.has_value() && job->error() == QKeychain::NoError;
}

} // namespace

QCoro::Task<std::optional<QString>> readSecret(QString key) {
    const auto job = std::make_unique<QKeychain::ReadPasswordJob>(service);
    job->setKey(key);
    const bool ok = co_await finished(job.get());
    if (!ok)
        co_return std::nullopt;
    co_return job->textData();
}

QCoro::Task<bool> writeSecret(QString key, QString value) {
    const auto job = std::make_unique<QKeychain::WritePasswordJob>(service);
    job->setKey(key);
    job->setTextData(value);
    co_return co_await finished(job.get());
}

QCoro::Task<bool> deleteSecret(QString key) {
    const auto job = std::make_unique<QKeychain::DeletePasswordJob>(service);
    job->setKey(key);
    co_return co_await finished(job.get());
}

} // namespace tw::platform
