/*
 * Looks a request up by method and exact path, runs the handler found and turns what it throws
 * into a 500. workFor and handle share find, so the kind of work and the handler come from the
 * same route. The map is read without a lock, so routes have to be added before threads handle
 * requests.
 */
#include "http/router.h"

#include "http/replies.h"

#include <cstdio>
#include <exception>

namespace tws {

const Router::Route *Router::find(const HttpRequest &request) const {
    const std::string method = request.method == "HEAD" ? "GET" : request.method;
    const auto route = routes_.find({method, request.path});
    return route == routes_.end() ? nullptr : &route->second;
}

Work Router::workFor(const HttpRequest &request) const {
    const Route *route = find(request);
    // An unknown route only needs a 404, which is light work.
    return route ? route->work : Work::light;
}

HttpResponse Router::handle(const HttpRequest &request) const {
    HttpResponse response;
    const Route *route = find(request);
    if (!route) {
        sendError(response, 404, "not found");
        return response;
    }
    try {
        route->handler(request, response);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        // Drops any status, headers or body set before the throw, so none of it mixes with the
        // 500. The exception's text goes to stderr only.
        response = {};
        sendError(response, 500, "internal error");
    } catch (...) {
        std::fprintf(stderr, "error: unknown exception\n");
        response = {};
        sendError(response, 500, "internal error");
    }
    return response;
}

} // namespace tws
