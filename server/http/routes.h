#pragma once

#include "http/router.h"

namespace tws {

struct ServerContext;

using RouteHandler = void (*)(ServerContext &, const HttpRequest &, HttpResponse &);

inline Router::Handler route(ServerContext &context, RouteHandler handler) {
    return [&context, handler](const HttpRequest &req, HttpResponse &res) { handler(context, req, res); };
}

// register, login, me, sync, account deletion and connect tickets.
void addAccountRoutes(Router &router, ServerContext &context);
// version, learning and telemetry: no account needed.
void addPublicRoutes(Router &router, ServerContext &context);
// The browser pages that connect Polar and Strava, and the Polar exercise list.
void addProviderRoutes(Router &router, ServerContext &context);

} // namespace tws
