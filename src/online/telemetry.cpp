/*
 * Writes usage events to a local file and posts them to the account server. logEvent builds one
 * line and gives it both to writer_, which appends off the calling thread, and to upload, which
 * finds the proxy on a worker and then comes back through uploads_ to send. lastWrite_ follows the
 * newest append, and exportTelemetry waits on it before it copies the file. The two paths are
 * independent: a failed upload does not affect the file.
 */
#include "online/telemetry.h"

#include "core/app_state.h"
#include "core/clock.h"
#include "core/product_info.h"
#include "net/proxy_settings.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QtConcurrent>

namespace tw {

namespace {

// Both limits count from the start of send. The first ends only a request that has sent no bytes;
// the second ends any request still open.
constexpr int connectTimeoutMs = 5000;
constexpr int headTimeoutMs = 8000;

QString platformName() {
#ifdef Q_OS_WIN
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#else
    return QStringLiteral("linux");
#endif
}

// Appends one line, first moving a file past its size limit aside. Runs on the writer thread.
void appendLine(const QString &file, const QByteArray &line) {
    // Opening for append creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(file).absolutePath());
    const QString rotated = file + QStringLiteral(".1");
    // Tested before the write, so a file may pass the limit by its last line. A file that does not
    // exist has size 0 and is not moved.
    if (QFileInfo(file).size() > telemetryRotateAbove) {
        // QFile::rename does not replace an existing file, so the older ".1" goes first; just one
        // earlier file is kept.
        QFile::remove(rotated);
        QFile::rename(file, rotated);
    }
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    out.write(line + '\n');
    platform::syncToDisk(out); // a crash right after an event must not lose it
}

std::optional<QString> copyFile(const QString &from, const QString &dir, const QString &name) {
    if (!QFileInfo::exists(from) || !QDir().mkpath(dir))
        return std::nullopt;
    const QString target = platform::joinPath(dir, name);
    // QFile::copy refuses to overwrite, so an earlier export of the same name is removed first.
    QFile::remove(target);
    if (!QFile::copy(from, target))
        return std::nullopt;
    return target;
}

} // namespace

Json telemetryRecord(const QDateTime &now, const std::optional<QString> &testerId, const QString &event,
                     const Json &props) {
    Json record{{"ts", toStd(now.toUTC().toString(Qt::ISODateWithMs))},
                {"tester", toStd(testerId.value_or(QStringLiteral("unbekannt")))},
                {"app", toStd(productVersion() + QStringLiteral(" (Testbetrieb)"))},
                {"os", toStd(platformName())},
                {"event", toStd(event)}};
    // Empty props, or props that are no object, leave the key out altogether.
    if (props.is_object() && !props.empty())
        record["props"] = props;
    return record;
}

// lastWrite_ starts out finished, so an export before the first event does not wait. state and
// clock are kept as references and must outlive the logger.
Telemetry::Telemetry(AppState &state, const Clock &clock, std::optional<QString> stateDir)
    : state_(state), clock_(clock), stateDir_(std::move(stateDir)), lastWrite_(QtFuture::makeReadyFuture()) {}

std::optional<QString> Telemetry::telemetryFile() const {
    if (!stateDir_)
        return std::nullopt;
    return platform::joinPath(*stateDir_, QStringLiteral("telemetry.jsonl"));
}

void Telemetry::logEvent(const QString &event, const Json &props) {
    // Asked for each event, before anything is built: without consent nothing is written or sent.
    if (!state_.improveConsent.get())
        return;
    const QByteArray line =
        QByteArray::fromStdString(dumpCompact(telemetryRecord(clock_.now(), state_.testerId.get(), event, props)));
    // The task captures copies because it runs after this call has returned.
    if (const auto file = telemetryFile())
        lastWrite_ = writer_.post([file = *file, line] { appendLine(file, line); });
    upload(line);
}

// The continuation has uploads_ as its context, so it runs in that object's thread and is dropped
// if the logger goes first; that keeps the captured this valid.
void Telemetry::upload(const QByteArray &line) {
    const QString server = state_.serverUrl.get();
    if (server.isEmpty())
        return;
    const QUrl url(server + QStringLiteral("/api/telemetry"));
    // Looked up in a worker: on Windows the system may take seconds to detect its proxy.
    QtConcurrent::run(systemProxyFor, url).then(&uploads_, [this, url, line](const QNetworkProxy &proxy) {
        send(url, proxy, line);
    });
}

void Telemetry::send(const QUrl &url, const QNetworkProxy &proxy, const QByteArray &line) {
    // A fresh client per event; it goes away with the reply or with the logger.
    auto *client = new QNetworkAccessManager(&uploads_);
    client->setProxy(proxy);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=utf-8"));
    QNetworkReply *reply = client->post(request, line);
    // Disconnects before abort, since abort itself emits finished and would call this again. The
    // client is deleted later because this may run inside a signal of its own reply, which goes
    // with it.
    const auto done = [client, reply] {
        QObject::disconnect(reply, nullptr, client, nullptr);
        reply->abort(); // the body is not wanted
        client->deleteLater();
    };
    // The head (or any end) is all we wait for.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, client, done);
    QObject::connect(reply, &QNetworkReply::finished, client, done);
    // With client as context the timer dies with it, so done never sees a deleted reply.
    QTimer::singleShot(headTimeoutMs, client, done);
    // Nothing sent after the connect time-out means no connection.
    auto sent = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::uploadProgress, client, [sent](qint64 bytes, qint64) {
        if (bytes > 0)
            *sent = true;
    });
    // If bytes went out after one second, this timer does nothing and the 8 s limit still applies.
    QTimer::singleShot(connectTimeoutMs, client, [sent, done] {
        if (!*sent)
            done();
    });
}

QCoro::Task<std::optional<QString>> Telemetry::exportTelemetry(QString exportDir) {
    const auto file = telemetryFile();
    if (!file)
        co_return std::nullopt;
    co_await lastWrite_; // the copy holds every event logged so far
    const QString name =
        QStringLiteral("tidewren-testdaten-%1.txt").arg(state_.testerId.get().value_or(QStringLiteral("tester")));
    co_return co_await QtConcurrent::run(copyFile, *file, exportDir, name);
}

} // namespace tw
