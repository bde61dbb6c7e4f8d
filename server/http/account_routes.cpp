/*
 * Answers the account requests: registration, login, connection status, profile sync, deletion,
 * logout and tickets. A handler works through its checks in order and returns at the first that
 * fails; requestObject, authorize, admitted and withinBudget are given the response so that the
 * handler need not write the error itself. Tokens and tickets go to the client in plain form,
 * while the store receives their digests. Registration and login also pass the rate limits and
 * need a hash slot.
 */
#include "auth/secrets.h"
#include "http/replies.h"
#include "http/routes.h"
#include "http/server_context.h"

namespace tws {

namespace {

constexpr qint64 ticketLifetimeMs = 5 * 60 * 1000;

// Attempts count per client address and e-mail together.
bool admitted(ServerContext &context, const std::string &address, HttpResponse &res, const std::string &email) {
    // The result is 0 when the attempt is allowed, and the attempt is then already counted. The
    // newline keeps the two parts of the key apart.
    if (const int wait = context.authAttempts.admit(address + '\n' + email)) {
        sendTooMany(res, wait);
        return false;
    }
    return true;
}

// A spray of new e-mails from one address is stopped by this one, before any hashing.
bool withinBudget(RateLimiter &budget, const std::string &address, HttpResponse &res, bool count) {
    // Registration counts at once; login only asks here and records the address later if the
    // attempt fails.
    if (const int wait = count ? budget.admit(address) : budget.wait(address)) {
        sendTooMany(res, wait);
        return false;
    }
    return true;
}

void registerAccount(ServerContext &context, const HttpRequest &req, HttpResponse &res) {
    const auto body = requestObject(req, res, maxCredentialsBytes);
    if (!body)
        return;
    const auto credentials = registration(*body);
    if (!credentials || !plausibleEmail(credentials->email))
        return sendError(res, 400, "expected email and password, and a name as text if any");
    const std::string address = clientAddress(context, req);
    // This comes before the password check, so a password that is refused still uses up an
    // attempt, though not a registration.
    if (!admitted(context, address, res, credentials->email))
        return;
    if (!acceptablePassword(credentials->password))
        return sendError(res, 400, "password must have 8 characters to 1024 bytes");
    if (!withinBudget(context.registrations, address, res, true))
        return;
    std::optional<std::string> hash;
    // The slot lives only for this statement and is free again before the database is used. No
    // free slot and a failed hash both leave hash empty and share the reply below.
    if (const HashSlots::Slot slot(context.hashing); slot)
        hash = hashPassword(credentials->password);
    if (!hash)
        return sendError(res, 503, "busy, try again");
    const std::string token = randomToken();
    const auto created =
        context.accounts.createAccount(QString::fromStdString(credentials->email), QString::fromStdString(credentials->name),
                                       QString::fromStdString(*hash), tokenDigest(token), nowMs());
    // A taken e-mail shows only here, after the hash has been computed and the registration
    // counted.
    if (!created)
        return sendError(res, 409, "email already registered");
    sendJson(res, 200, Json{{"token", token}});
}

void login(ServerContext &context, const HttpRequest &req, HttpResponse &res) {
    const auto body = requestObject(req, res, maxCredentialsBytes);
    if (!body)
        return;
    const auto credentials = loginCredentials(*body);
    if (!credentials || !plausibleEmail(credentials->email))
        return sendError(res, 400, "expected email and password");
    const std::string address = clientAddress(context, req);
    // The order matters: an address stopped for its failed logins does not use up an attempt for
    // the e-mail as well.
    if (!withinBudget(context.failedLogins, address, res, false) || !admitted(context, address, res, credentials->email))
        return;
    const auto account = context.accounts.accountByEmail(QString::fromStdString(credentials->email));
    // The hash is checked either way, so the time taken does not tell whether the e-mail exists.
    const std::string hash = account ? account->passwordHash.toStdString() : context.dummyHash;
    // Unlike in registerAccount, this slot is held until the function returns. Finding none is
    // answered with 503 and does not count as a failed login.
    const HashSlots::Slot slot(context.hashing);
    if (!slot)
        return sendError(res, 503, "busy, try again");
    // The length is tested first, so an overlong password is never hashed.
    const bool matches = credentials->password.size() <= maxPasswordBytes && verifyPassword(hash, credentials->password);
    const std::string token = randomToken();
    // The order keeps account->id from being read without an account and stores a token only after
    // a match. An unknown e-mail, a wrong password and a token that could not be stored all get
    // the same answer.
    if (!account || !matches || !context.accounts.addToken(account->id, tokenDigest(token), nowMs())) {
        context.failedLogins.record(address);
        return sendError(res, 401, "wrong email or password");
    }
    sendJson(res, 200, Json{{"token", token}, {"name", account->name.toStdString()}});
}

void me(ServerContext &context, const HttpRequest &req, HttpResponse &res) {
    const auto account = authorize(context, req, res);
    if (!account)
        return;
    const QStringList providers = context.accounts.connectedProviders(*account);
    sendJson(res, 200,
             Json{{"stravaConnected", providers.contains(QStringLiteral("strava"))},
                  {"polarConnected", providers.contains(QStringLiteral("polar"))}});
}

void getSync(ServerContext &context, const HttpRequest &req, HttpResponse &res) {
    const auto account = authorize(context, req, res);
    if (!account)
        return;
    const auto blob = context.accounts.syncBlob(*account);
    // An account without a stored profile gets an empty object, so a client can tell it by the
    // missing "sync" member.
    if (!blob)
        return sendJson(res, 200, Json::object());
    Json reply = Json::object();
    // This parse throws on malformed text, so it relies on the store holding valid JSON, as
    // postSync writes it with dump().
    reply["sync"] = Json::parse(blob->toStdString());
    sendJson(res, 200, reply);
}

void postSync(ServerContext &context, const HttpRequest &req, HttpResponse &res) {
    // The login is checked before the body, so a stranger's profile is never parsed.
    const auto account = authorize(context, req, res);
    if (!account)
        return;
    const auto body = requestObject(req, res, maxSyncBytes);
    if (!body)
        return;
    const auto blob = syncBlob(*body);
    if (!blob)
        return sendError(res, 400, "a profile member has the wrong type");
    if (!context.accounts.storeSyncBlob(*account, QString::fromStdString(blob->dump()), nowMs()))
        return sendError(res, 401, "not logged in"); // deleted meanwhile
    sendJson(res, 200, Json{{"ok", true}});
}

void deleteAccount(ServerContext &context, const HttpRequest &req, HttpResponse &res) {
    const auto account = authorize(context, req, res);
    if (!account)
        return;
    context.accounts.deleteAccount(*account);
    sendJson(res, 200, Json{{"ok", true}});
}

void logout(ServerContext &context, const HttpRequest &req, HttpResponse &res) {
    if (!authorize(context, req, res))
        return;
    // Reading the token without a test relies on authorize having accepted this request. Only this
    // token is revoked.
    context.accounts.revokeToken(tokenDigest(*bearerToken(req)));
    res.status = 204;
}

void connectTicket(ServerContext &context, const HttpRequest &req, HttpResponse &res) {
    const auto account = authorize(context, req, res);
    if (!account)
        return;
    const std::string ticket = randomToken();
    if (!context.accounts.addGrant(tokenDigest(ticket), QStringLiteral("ticket"), *account, nowMs() + ticketLifetimeMs))
        return sendError(res, 401, "not logged in");
    // The lifetime is kept in milliseconds but reported in seconds: 300000 becomes 300.
    sendJson(res, 200, Json{{"ticket", ticket}, {"expiresIn", ticketLifetimeMs / 1000}});
}

} // namespace

// Work::hashing marks the two handlers that compute a password hash; a new one that does so needs
// the same mark, or its wait for a slot would hold up an ordinary worker.
void addAccountRoutes(Router &router, ServerContext &context) {
    router.post("/api/register", route(context, registerAccount), Work::hashing);
    router.post("/api/login", route(context, login), Work::hashing);
    router.get("/api/me", route(context, me));
    router.get("/api/sync", route(context, getSync));
    router.post("/api/sync", route(context, postSync));
    router.del("/api/account", route(context, deleteAccount));
    router.post("/api/connect-ticket", route(context, connectTicket));
    router.post("/api/logout", route(context, logout));
}

} // namespace tws
