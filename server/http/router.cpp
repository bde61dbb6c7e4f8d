#include "http/router.h"

#include "http/replies.h"

#include <cstdio>
#include <exception>

namespace tws {

HttpResponse Router::handle(const HttpRequest &request) const {
    HttpResponse response;
    const std::string method = request.method == "HEAD" ? "GET" : request.method;
    const auto route = routes_.find({method, request.path});
    if (route == routes_.end()) {
        sendError(response, 404, "not found");
        return response;
    }
    try {
        route->second(request, response);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "error: %s\n", e.what());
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
