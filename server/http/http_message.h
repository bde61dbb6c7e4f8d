#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tws {

// A request as the routes see it: read whole, already within every limit.
struct HttpRequest {
    std::string method; // "GET", "POST", …
    std::string path;   // without the query
    std::map<std::string, std::string> params;               // the query, decoded
    std::vector<std::pair<std::string, std::string>> headers; // as sent
    std::string body;
    std::string remoteAddress; // the peer's IP address

    // The first header of that name (case-insensitive), or "".
    std::string header(const std::string &name) const;
    // The query parameter, or "".
    std::string param(const std::string &name) const;
    // The value of the cookie of that name, or "".
    std::string cookie(const std::string &name) const;
};

struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> headers;

    void setContent(std::string content, std::string type) {
        body = std::move(content);
        contentType = std::move(type);
    }
    void setHeader(std::string name, std::string value) { headers.emplace_back(std::move(name), std::move(value)); }
    // 302 to the address.
    void redirect(const std::string &location) {
        status = 302;
        setHeader("Location", location);
    }
};

// Splits "a=1&b=%C3%A4" into decoded pairs ("+" is a space); the first of a repeated name wins.
std::map<std::string, std::string> parseQuery(const std::string &query);

} // namespace tws
