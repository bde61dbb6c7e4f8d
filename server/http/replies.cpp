/*
 * Builds the answers that handlers send and reads what they need from a request: the client's
 * address, the account behind a bearer token and a JSON body. JSON errors go through sendError and
 * so share one shape, while sendPage writes HTML for browsers. authorize and requestObject fill in
 * the response themselves when they return nothing, so a handler then has to return without
 * writing another answer.
 */
#include "http/replies.h"

#include "auth/secrets.h"
#include "http/server_context.h"

#include <chrono>

namespace tws {

namespace {
// 32 bytes are 256 bits; at 6 bits a character that takes 43 characters, the last one only partly
// used.
constexpr std::size_t tokenLength = 43; // 32 bytes in base64url without padding
} // namespace

// Wall-clock time since the Unix epoch, so it stays comparable with stored times across restarts
// but can jump when the system clock is set.
qint64 nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void sendJson(HttpResponse &res, int status, const Json &body) {
    res.status = status;
    res.setContent(body.dump(), "application/json; charset=utf-8");
}

void sendError(HttpResponse &res, int status, const std::string &message) {
    sendJson(res, status, Json{{"error", message}});
}

void sendTooMany(HttpResponse &res, int retryAfterSeconds) {
    res.setHeader("Retry-After", std::to_string(retryAfterSeconds));
    sendError(res, 429, "too many requests");
}

void sendPage(HttpResponse &res, int status, const std::string &title, const std::string &message) {
    res.status = status;
    res.setHeader("Cache-Control", "no-store");
    res.setHeader("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
    res.setContent("<!doctype html><html lang=\"de\"><head><meta charset=\"utf-8\"><title>" + title +
                        "</title><meta name=\"viewport\" content=\"width=device-width\"><style>body{font-family:"
                        "system-ui,sans-serif;max-width:32rem;margin:4rem auto;padding:0 1rem;color:#1b1917}"
                        "</style></head><body><h1>" +
                        title + "</h1><p>" + message + "</p></body></html>",
                    "text/html; charset=utf-8");
}

std::string clientAddress(const ServerContext &context, const HttpRequest &req) {
    const std::string forwarded = req.header("X-Forwarded-For");
    if (!context.config.trustForwardedFor || forwarded.empty())
        return req.remoteAddress;
    // A proxy appends the address it saw, so the last entry comes from the nearest proxy: "a, b"
    // gives " b", then "b" once trimmed.
    const auto comma = forwarded.rfind(',');
    return QString::fromStdString(comma == std::string::npos ? forwarded : forwarded.substr(comma + 1))
        .trimmed()
        .toStdString();
}

std::optional<std::string> bearerToken(const HttpRequest &req) {
    const std::string header = req.header("Authorization");
    const std::string prefix = "bearer "; // the scheme is case-insensitive
    // 7 characters of prefix and 43 of token make exactly 50, so a second blank or a longer token
    // is refused. The token's characters are not checked here.
    if (header.size() != prefix.size() + tokenLength ||
        QString::fromStdString(header.substr(0, prefix.size())).toLower().toStdString() != prefix)
        return std::nullopt;
    return header.substr(prefix.size());
}

std::optional<qint64> authorize(const ServerContext &context, const HttpRequest &req, HttpResponse &res) {
    // The lookup uses the token's digest, not the token. A missing token and an unknown one fall
    // through to the same 401.
    if (const auto token = bearerToken(req))
        if (auto account = context.accounts.accountForToken(tokenDigest(*token), nowMs()))
            return account;
    sendError(res, 401, "not logged in");
    return std::nullopt;
}

std::optional<Json> requestObject(const HttpRequest &req, HttpResponse &res, std::size_t maxBytes) {
    // Checked before parsing, so an oversized body costs no parse; exactly maxBytes still passes.
    if (req.body.size() > maxBytes) {
        sendError(res, 413, "request body over " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    auto body = jsonObject(req.body);
    if (!body)
        sendError(res, 400, "expected a JSON object");
    return body;
}

} // namespace tws
