/*
 * Writes the athlete's data as files to pass on: a telemetry copy and the state file stripped of
 * identifying members. exportLocalData runs both in turn and reports one path, while exportProfile
 * does the blocking disk work on a pool thread.
 */
#include "online/data_export.h"

#include "core/json.h"
#include "online/telemetry.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QtConcurrent>

namespace tw {

namespace {
// Who the athlete is, on the server and in the test team: never in a file meant to be sent on.
constexpr const char *privateMembers[] = {"authToken", "accountEmail", "testerId"};
} // namespace

std::optional<QString> exportProfile(const QString &stateFile, const QString &exportDir) {
    QFile file(stateFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Json state = parseJson(file.readAll().toStdString());
    // The folder is created only once the state has proved to be an object.
    if (!state.is_object() || !QDir().mkpath(exportDir))
        return std::nullopt;
    for (const char *name : privateMembers)
        state.erase(name);
    const QString path = platform::joinPath(exportDir, QString::fromLatin1(profileExportName));
    // The replace handler turns invalid UTF-8 into the replacement character; the default handler
    // would throw and end the export.
    const std::string text = state.dump(1, ' ', false, Json::error_handler_t::replace) + '\n';
    if (!platform::writeAtomically(path, QByteArray::fromStdString(text)))
        return std::nullopt;
    return path;
}

QCoro::Task<std::optional<QString>> exportLocalData(Telemetry &telemetry, std::optional<QString> stateFile,
                                                    QString exportDir) {
    std::optional<QString> shown = co_await telemetry.exportTelemetry(exportDir);
    if (stateFile) {
        const std::optional<QString> profile = co_await QtConcurrent::run(exportProfile, *stateFile, exportDir);
        // The profile is written either way; its path is reported only when telemetry gave none.
        if (!shown)
            shown = profile;
    }
    co_return shown;
}

} // namespace tw
