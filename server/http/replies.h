#pragma once

#include "http/request_bodies.h"

#include "http/http_message.h"

#include <QtGlobal>

#include <optional>
#include <string>

namespace tws {

struct ServerContext;

qint64 nowMs();

void sendJson(HttpResponse &res, int status, const Json &body);
// {"error": message} with the status.
void sendError(HttpResponse &res, int status, const std::string &message);
// 429 with the seconds to wait.
void sendTooMany(HttpResponse &res, int retryAfterSeconds);
// A small German page for the browser.
void sendPage(HttpResponse &res, int status, const std::string &title, const std::string &message);

// The client's address: the peer, or behind a trusted proxy the address it forwarded.
std::string clientAddress(const ServerContext &context, const HttpRequest &req);

// The request's bearer token when it has one of the right form.
std::optional<std::string> bearerToken(const HttpRequest &req);

// The account of the request's bearer token; answers 401 and gives nothing when the
// token is missing, malformed, unknown or expired.
std::optional<qint64> authorize(const ServerContext &context, const HttpRequest &req, HttpResponse &res);

// The body as a JSON object of at most maxBytes; answers 413 or 400 and gives nothing otherwise.
std::optional<Json> requestObject(const HttpRequest &req, HttpResponse &res, std::size_t maxBytes);

} // namespace tws
