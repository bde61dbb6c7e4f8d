#pragma once

#include "http/http_message.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace tws {

// What answering a route takes, which decides the workers it runs on.
enum class Work {
    light,   // the database at most
    hashing, // a password hash: a core and 64 MiB for a moment
};

// Exact method and path to the route that answers it.
class Router {
public:
    using Handler = std::function<void(const HttpRequest &, HttpResponse &)>;

    void get(const std::string &path, Handler handler) { add("GET", path, std::move(handler), Work::light); }
    void post(const std::string &path, Handler handler, Work work = Work::light) {
        add("POST", path, std::move(handler), work);
    }
    void del(const std::string &path, Handler handler) { add("DELETE", path, std::move(handler), Work::light); }

    Work workFor(const HttpRequest &request) const;
    // The route's answer; 404 when there is none, 500 when it throws. HEAD is answered as GET.
    HttpResponse handle(const HttpRequest &request) const;

private:
    struct Route {
        Handler handler;
        Work work;
    };
    void add(const std::string &method, const std::string &path, Handler handler, Work work) {
        routes_[{method, path}] = {std::move(handler), work};
    }
    const Route *find(const HttpRequest &request) const;

    std::map<std::pair<std::string, std::string>, Route> routes_;
};

} // namespace tws
