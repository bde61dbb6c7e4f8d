#include "http/replies.h"
#include "http/routes.h"
#include "http/server_context.h"

#include <QFile>

namespace tws {

namespace {

// The configured file exactly as it is, read anew each time so an edit needs no restart.
void serveFile(const QString &file, httplib::Response &res) {
    if (file.isEmpty())
        return sendError(res, 404, "not configured");
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return sendError(res, 404, "not available");
    res.status = 200;
    res.set_content(f.readAll().toStdString(), "application/json; charset=utf-8");
}

void version(ServerContext &context, const httplib::Request &, httplib::Response &res) {
    serveFile(context.config.versionFile, res);
}

void learning(ServerContext &context, const httplib::Request &, httplib::Response &res) {
    serveFile(context.config.learningFile, res);
}

void telemetry(ServerContext &context, const httplib::Request &req, httplib::Response &res) {
    if (const int wait = context.telemetryPosts.admit(clientAddress(context, req)))
        return sendTooMany(res, wait);
    if (!requestObject(req, res, maxTelemetryBytes))
        return;
    context.telemetry.append(QString::fromStdString(req.body), nowMs(), context.config.telemetryCapBytes);
    sendJson(res, 200, Json{{"ok", true}});
}

} // namespace

void addPublicRoutes(httplib::Server &server, ServerContext &context) {
    server.Get("/api/version", route(context, version));
    server.Get("/api/learning", route(context, learning));
    server.Post("/api/telemetry", route(context, telemetry));
}

} // namespace tws
