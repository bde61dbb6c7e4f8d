#pragma once

#include "http/request_bodies.h"

#include <httplib.h>

#include <QtGlobal>

#include <optional>
#include <string>

namespace tws {

struct ServerContext;

qint64 nowMs();

void sendJson(httplib::Response &res, int status, const Json &body);
// {"error": message} with the status.
void sendError(httplib::Response &res, int status, const std::string &message);
// 429 with the seconds to wait.
void sendTooMany(httplib::Response &res, int retryAfterSeconds);
// A small German page for the browser.
void sendPage(httplib::Response &res, int status, const std::string &title, const std::string &message);

// The client's address: the peer, or behind a trusted proxy the address it forwarded.
std::string clientAddress(const ServerContext &context, const httplib::Request &req);

// The account of the request's bearer token; answers 401 and gives nothing when the
// token is missing, malformed, unknown or expired.
std::optional<qint64> authorize(const ServerContext &context, const httplib::Request &req, httplib::Response &res);

// The body as a JSON object of at most maxBytes; answers 413 or 400 and gives nothing otherwise.
std::optional<Json> requestObject(const httplib::Request &req, httplib::Response &res, std::size_t maxBytes);

} // namespace tws
