#include "platform/child_process.h"

#include <QCoroProcess>
#include <QProcess>
#include <QStandardPaths>

namespace tw::platform {

QCoro::Task<std::optional<QString>> runProcess(
    QString program, QStringList arguments, std::optional<std::chrono::milliseconds> limit) {
    // A missing program would otherwise make start() wait out its whole time-out.
    const QString resolved = QStandardPaths::findExecutable(program);
    if (resolved.isEmpty())
        co_return std::nullopt;

    // Owned by itself: a process past its limit must outlive this call, and
    // deleting a running QProcess would kill it.
    auto *process = new QProcess;
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    process->setProcessChannelMode(QProcess::SeparateChannels);

    auto coro = qCoro(process);
    if (!co_await coro.start(resolved, arguments, QIODevice::ReadOnly, std::chrono::seconds(10)))
        co_return std::nullopt;
    const auto wait = limit.value_or(std::chrono::milliseconds(-1));
    if (!co_await coro.waitForFinished(wait))
        co_return std::nullopt;
    if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0)
        co_return std::nullopt;
    co_return QString::fromLocal8Bit(process->readAllStandardOutput());
}

} // namespace tw::platform
