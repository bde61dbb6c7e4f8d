/*
 * Reads, writes and deletes secrets through QtKeychain jobs. Each function builds a configured job
 * with newJob and hands it to runSelfOwned together with a function that extracts the result and a
 * time limit. Errors and missing answers both end as an absent value or false, so callers cannot
 * tell them apart.
 */
#include "platform/credential_store.h"

#include "platform/self_owned_job.h"

#include <qt6keychain/keychain.h>

#include <chrono>

namespace tw::platform {

namespace {

const QString service = QStringLiteral("TIDEWREN");
// A store that does not answer must not hold up the start.
constexpr std::chrono::seconds answerTimeout{5};

// Each job deletes itself once it has finished (runSelfOwned), not when QtKeychain says.
template <typename Job>
Job *newJob(const QString &key) {
    auto *job = new Job(service);
    job->setAutoDelete(false);
    job->setKey(key);
    return job;
}

bool succeeded(const QKeychain::Job &job) { return job.error() == QKeychain::NoError; }

// A stored empty secret comes back as an empty string, which is not the same as absent.
std::optional<QString> textIfRead(const QKeychain::ReadPasswordJob &job) {
    return succeeded(job) ? std::optional(job.textData()) : std::nullopt;
}

} // namespace

QCoro::Task<std::optional<QString>> readSecret(QString key) {
    const auto text = co_await runSelfOwned<QKeychain::ReadPasswordJob, std::optional<QString>>(
        newJob<QKeychain::ReadPasswordJob>(key), textIfRead, answerTimeout);
    // Two optionals are folded into one: the outer is empty when the job gave no result, the inner
    // when the read itself failed.
    co_return text.value_or(std::nullopt);
}

QCoro::Task<bool> writeSecret(QString key, QString value) {
    auto *job = newJob<QKeychain::WritePasswordJob>(key);
    job->setTextData(value);
    const auto ok = co_await runSelfOwned<QKeychain::WritePasswordJob, bool>(job, succeeded, answerTimeout);
    co_return ok.value_or(false);
}

QCoro::Task<bool> deleteSecret(QString key) {
    const auto ok = co_await runSelfOwned<QKeychain::DeletePasswordJob, bool>(
        newJob<QKeychain::DeletePasswordJob>(key), succeeded, answerTimeout);
    co_return ok.value_or(false);
}

} // namespace tw::platform
