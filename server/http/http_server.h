#pragma once

#include "config/server_config.h"

#include <httplib.h>

#include <memory>
#include <optional>

namespace tws {

class Database;
struct ServerContext;

// The account server's HTTP side: routes, limits, the request log, plain or TLS.
class HttpServer {
public:
    HttpServer(const ServerConfig &config, const Database &database, std::string dummyHash);
    ~HttpServer();

    // Binds the listen address; an error text when that fails. Port 0 takes a free one.
    std::optional<QString> bind();
    int port() const { return port_; }
    // Serves until stop(), from any thread.
    void run();
    void stop();

private:
    const ServerConfig &config_;
    std::unique_ptr<ServerContext> context_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    socket_t listenSocket_ = INVALID_SOCKET; // a handle, not an int, on Windows
};

} // namespace tws
