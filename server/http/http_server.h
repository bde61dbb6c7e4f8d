#pragma once

#include "config/server_config.h"

#include <memory>
#include <optional>
#include <string>

namespace tws {

class Database;

// The account server's HTTP side, plain or TLS: a few threads wait on every connection at
// once, a bounded pool of workers answers the requests, and every client is held to the
// limits of the configuration. Each request leaves one line in the log.
class HttpServer {
public:
    HttpServer(const ServerConfig &config, const Database &database, std::string dummyHash);
    ~HttpServer();

    // Binds the listen address; an error text when that fails. Port 0 takes a free one.
    std::optional<QString> bind();
    int port() const;
    // Serves until stopped.
    void run();
    // From any thread, and returns at once: the server takes no new connection and run() returns
    // once the answers under way are written, after 10 s at most.
    void stop();

private:
    struct Core;
    std::unique_ptr<Core> core_;
};

} // namespace tws
