#include "http/replies.h"
#include "http/routes.h"
#include "http/server_context.h"

#include <QFile>

namespace tws {

namespace {

// The configured file exactly as it is, read anew each time so an edit needs no restart.
void serveFile(const QString &file, HttpResponse &res) {
    if (file.isEmpty())
        return sendError(res, 404, "not configured");
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return sendError(res, 404, "not available");
    res.status = 200;
    res.setContent(f.readAll().toStdString(), "application/json; charset=utf-8");
}

void version(ServerContext &context, const HttpRequest &, HttpResponse &res) {
    serveFile(context.config.versionFile, res);
}

void learning(ServerContext &context, const HttpRequest &, HttpResponse &res) {
    serveFile(context.config.learningFile, res);
}

void telemetry(ServerContext &context, const HttpRequest &req, HttpResponse &res) {
    if (const int wait = context.telemetryPosts.admit(clientAddress(context, req)))
        return sendTooMany(res, wait);
    const auto record = requestObject(req, res, maxTelemetryBytes);
    if (!record)
        return;
    // Stored as parsed, so every stored record is JSON whatever bytes came.
    context.telemetry.append(QString::fromStdString(record->dump()), nowMs(), context.config.telemetryCapBytes);
    sendJson(res, 200, Json{{"ok", true}});
}

} // namespace

void addPublicRoutes(Router &router, ServerContext &context) {
    router.get("/api/version", route(context, version));
    router.get("/api/learning", route(context, learning));
    router.post("/api/telemetry", route(context, telemetry));
}

} // namespace tws
