#include "http/replies.h"

#include "auth/secrets.h"
#include "http/server_context.h"

#include <chrono>

namespace tws {

namespace {
constexpr std::size_t tokenLength = 43; // 32 bytes in base64url without padding
} // namespace

qint64 nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void sendJson(httplib::Response &res, int status, const Json &body) {
    res.status = status;
    res.set_content(body.dump(), "application/json; charset=utf-8");
}

void sendError(httplib::Response &res, int status, const std::string &message) {
    sendJson(res, status, Json{{"error", message}});
}

void sendTooMany(httplib::Response &res, int retryAfterSeconds) {
    res.set_header("Retry-After", std::to_string(retryAfterSeconds));
    sendError(res, 429, "too many requests");
}

void sendPage(httplib::Response &res, int status, const std::string &title, const std::string &message) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
    res.set_content("<!doctype html><html lang=\"de\"><head><meta charset=\"utf-8\"><title>" + title +
                        "</title><meta name=\"viewport\" content=\"width=device-width\"><style>body{font-family:"
                        "system-ui,sans-serif;max-width:32rem;margin:4rem auto;padding:0 1rem;color:#1b1917}"
                        "</style></head><body><h1>" +
                        title + "</h1><p>" + message + "</p></body></html>",
                    "text/html; charset=utf-8");
}

std::string clientAddress(const ServerContext &context, const httplib::Request &req) {
    const std::string forwarded = req.get_header_value("X-Forwarded-For");
    if (!context.config.trustForwardedFor || forwarded.empty())
        return req.remote_addr;
    const auto comma = forwarded.rfind(',');
    return QString::fromStdString(comma == std::string::npos ? forwarded : forwarded.substr(comma + 1))
        .trimmed()
        .toStdString();
}

std::optional<qint64> authorize(const ServerContext &context, const httplib::Request &req, httplib::Response &res) {
    const std::string header = req.get_header_value("Authorization");
    const std::string prefix = "bearer "; // the scheme is case-insensitive
    if (header.size() == prefix.size() + tokenLength &&
        QString::fromStdString(header.substr(0, prefix.size())).toLower().toStdString() == prefix) {
        if (auto account = context.accounts.accountForToken(tokenDigest(header.substr(prefix.size())), nowMs()))
            return account;
    }
    sendError(res, 401, "not logged in");
    return std::nullopt;
}

std::optional<Json> requestObject(const httplib::Request &req, httplib::Response &res, std::size_t maxBytes) {
    if (req.body.size() > maxBytes) {
        sendError(res, 413, "body too large");
        return std::nullopt;
    }
    auto body = jsonObject(req.body);
    if (!body)
        sendError(res, 400, "expected a JSON object");
    return body;
}

} // namespace tws
