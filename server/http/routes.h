#pragma once

#include <httplib.h>

namespace tws {

struct ServerContext;

using RouteHandler = void (*)(ServerContext &, const httplib::Request &, httplib::Response &);

inline httplib::Server::Handler route(ServerContext &context, RouteHandler handler) {
    return [&context, handler](const httplib::Request &req, httplib::Response &res) { handler(context, req, res); };
}

// register, login, me, sync, account deletion and connect tickets.
void addAccountRoutes(httplib::Server &server, ServerContext &context);
// version, learning and telemetry: no account needed.
void addPublicRoutes(httplib::Server &server, ServerContext &context);
// The browser pages that connect Polar and Strava, and the Polar exercise list.
void addProviderRoutes(httplib::Server &server, ServerContext &context);

} // namespace tws
