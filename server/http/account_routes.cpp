#include "auth/secrets.h"
#include "http/replies.h"
#include "http/routes.h"
#include "http/server_context.h"

namespace tws {

namespace {

constexpr qint64 ticketLifetimeMs = 5 * 60 * 1000;

// Attempts count per client address and e-mail together.
bool admitted(ServerContext &context, const httplib::Request &req, httplib::Response &res, const std::string &email) {
    if (const int wait = context.authAttempts.admit(clientAddress(context, req) + '\n' + email)) {
        sendTooMany(res, wait);
        return false;
    }
    return true;
}

void registerAccount(ServerContext &context, const httplib::Request &req, httplib::Response &res) {
    const auto body = requestObject(req, res, maxCredentialsBytes);
    if (!body)
        return;
    const auto credentials = registration(*body);
    if (!credentials || !plausibleEmail(credentials->email))
        return sendError(res, 400, "expected email and password, and a name as text if any");
    if (!admitted(context, req, res, credentials->email))
        return;
    if (!acceptablePassword(credentials->password))
        return sendError(res, 400, "password must have 8 characters to 1024 bytes");
    std::optional<std::string> hash;
    if (const HashSlots::Slot slot(context.hashing); slot)
        hash = hashPassword(credentials->password);
    if (!hash)
        return sendError(res, 503, "busy, try again");
    const std::string token = randomToken();
    const auto created =
        context.accounts.createAccount(QString::fromStdString(credentials->email), QString::fromStdString(credentials->name),
                                       QString::fromStdString(*hash), tokenDigest(token), nowMs());
    if (!created)
        return sendError(res, 409, "email already registered");
    sendJson(res, 200, Json{{"token", token}});
}

void login(ServerContext &context, const httplib::Request &req, httplib::Response &res) {
    const auto body = requestObject(req, res, maxCredentialsBytes);
    if (!body)
        return;
    const auto credentials = loginCredentials(*body);
    if (!credentials)
        return sendError(res, 400, "expected email and password");
    if (!admitted(context, req, res, credentials->email))
        return;
    const auto account = context.accounts.accountByEmail(QString::fromStdString(credentials->email));
    // The hash is checked either way, so the time taken does not tell whether the e-mail exists.
    const std::string hash = account ? account->passwordHash.toStdString() : context.dummyHash;
    const HashSlots::Slot slot(context.hashing);
    if (!slot)
        return sendError(res, 503, "busy, try again");
    const bool matches = credentials->password.size() <= maxPasswordBytes && verifyPassword(hash, credentials->password);
    if (!account || !matches)
        return sendError(res, 401, "wrong email or password");
    const std::string token = randomToken();
    context.accounts.addToken(account->id, tokenDigest(token), nowMs());
    sendJson(res, 200, Json{{"token", token}, {"name", account->name.toStdString()}});
}

void me(ServerContext &context, const httplib::Request &req, httplib::Response &res) {
    const auto account = authorize(context, req, res);
    if (!account)
        return;
    const QStringList providers = context.accounts.connectedProviders(*account);
    sendJson(res, 200,
             Json{{"stravaConnected", providers.contains(QStringLiteral("strava"))},
                  {"polarConnected", providers.contains(QStringLiteral("polar"))}});
}

void getSync(ServerContext &context, const httplib::Request &req, httplib::Response &res) {
    const auto account = authorize(context, req, res);
    if (!account)
        return;
    const auto blob = context.accounts.syncBlob(*account);
    if (!blob)
        return sendJson(res, 200, Json::object());
    Json reply = Json::object();
    reply["sync"] = Json::parse(blob->toStdString());
    sendJson(res, 200, reply);
}

void postSync(ServerContext &context, const httplib::Request &req, httplib::Response &res) {
    const auto account = authorize(context, req, res);
    if (!account)
        return;
    const auto body = requestObject(req, res, maxSyncBytes);
    if (!body)
        return;
    const auto blob = syncBlob(*body);
    if (!blob)
        return sendError(res, 400, "a profile member has the wrong type");
    context.accounts.storeSyncBlob(*account, QString::fromStdString(blob->dump()), nowMs());
    sendJson(res, 200, Json{{"ok", true}});
}

void deleteAccount(ServerContext &context, const httplib::Request &req, httplib::Response &res) {
    const auto account = authorize(context, req, res);
    if (!account)
        return;
    context.accounts.deleteAccount(*account);
    sendJson(res, 200, Json{{"ok", true}});
}

void connectTicket(ServerContext &context, const httplib::Request &req, httplib::Response &res) {
    const auto account = authorize(context, req, res);
    if (!account)
        return;
    const std::string ticket = randomToken();
    context.accounts.addGrant(tokenDigest(ticket), QStringLiteral("ticket"), *account, nowMs() + ticketLifetimeMs);
    sendJson(res, 200, Json{{"ticket", ticket}, {"expiresIn", ticketLifetimeMs / 1000}});
}

} // namespace

void addAccountRoutes(httplib::Server &server, ServerContext &context) {
    server.Post("/api/register", route(context, registerAccount));
    server.Post("/api/login", route(context, login));
    server.Get("/api/me", route(context, me));
    server.Get("/api/sync", route(context, getSync));
    server.Post("/api/sync", route(context, postSync));
    server.Delete("/api/account", route(context, deleteAccount));
    server.Post("/api/connect-ticket", route(context, connectTicket));
}

} // namespace tws
