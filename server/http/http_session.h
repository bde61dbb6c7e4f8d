#pragma once

#include "config/server_config.h"
#include "http/connection_limits.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/thread_pool.hpp>

#include <atomic>

namespace tws {

class Router;

// What every connection shares.
struct SessionEnvironment {
    // Requests waiting for a hashing worker beyond this are told to come back later.
    static constexpr int maxHashingQueued = 64;

    const ServerConfig &config;
    const Router &router;
    boost::asio::thread_pool &workers; // light requests
    boost::asio::thread_pool &hashers; // logins and registrations, one per hash slot
    std::atomic<int> requestsInFlight{0}; // handed to a worker and not yet written back
    std::atomic<int> hashingQueued{0};
};

// Serves one accepted connection until it closes: reads each request within the limits,
// lets a worker answer it and writes the answer. Waiting for the client holds no thread.
void serveConnection(boost::asio::ip::tcp::socket socket, SessionEnvironment &environment, ConnectionLimits::Slot slot,
                     std::string address);
// The same behind TLS.
void serveTlsConnection(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context &tls,
                        SessionEnvironment &environment, ConnectionLimits::Slot slot, std::string address);

} // namespace tws
