#pragma once

#include "http/http_message.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace tws {

// Exact method and path to the route that answers it.
class Router {
public:
    using Handler = std::function<void(const HttpRequest &, HttpResponse &)>;

    void get(const std::string &path, Handler handler) { add("GET", path, std::move(handler)); }
    void post(const std::string &path, Handler handler) { add("POST", path, std::move(handler)); }
    void del(const std::string &path, Handler handler) { add("DELETE", path, std::move(handler)); }

    // The route's answer; 404 when there is none, 500 when it throws. HEAD is answered as GET.
    HttpResponse handle(const HttpRequest &request) const;

private:
    void add(const std::string &method, const std::string &path, Handler handler) {
        routes_[{method, path}] = std::move(handler);
    }
    std::map<std::pair<std::string, std::string>, Handler> routes_;
};

} // namespace tws
