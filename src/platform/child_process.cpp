#include "platform/child_process.h"

#include <QCoroSignal>
#include <QProcess>
#include <QStandardPaths>

namespace tw::platform {

namespace {

// Tells once that the process is over, whether it ran to its end or never started.
class ProcessEnd : public QObject {
    Q_OBJECT
public:
    explicit ProcessEnd(QProcess *process) : QObject(process) {
        connect(process, &QProcess::finished, this, &ProcessEnd::ended);
        connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                Q_EMIT ended();
        });
    }
Q_SIGNALS:
    void ended();
};

} // namespace

QCoro::Task<std::optional<QString>> runProcess(
    QString program, QStringList arguments, std::optional<std::chrono::milliseconds> limit) {
    // A missing program is known at once; no need to try starting it.
    const QString resolved = QStandardPaths::findExecutable(program);
    if (resolved.isEmpty())
        co_return std::nullopt;

    // Not owned by this call: a process past its limit must outlive it, and
    // deleting a running QProcess would kill it.
    auto *process = new QProcess;
    auto *end = new ProcessEnd(process);
    process->start(resolved, arguments, QIODevice::ReadOnly);

    // Its signals only arrive through the event loop, so none can be missed before we wait.
    const auto ended = co_await qCoro(end, &ProcessEnd::ended, limit.value_or(std::chrono::milliseconds(-1)));
    if (!ended) {
        // Past the limit: left to end by itself, then it cleans up after itself.
        QObject::connect(end, &ProcessEnd::ended, process, &QObject::deleteLater);
        co_return std::nullopt;
    }
    process->deleteLater(); // only now: the resumption above arrives queued
    if (process->error() == QProcess::FailedToStart)
        co_return std::nullopt;
    co_return QString::fromLocal8Bit(process->readAllStandardOutput());
}

} // namespace tw::platform

#include "child_process.moc"
