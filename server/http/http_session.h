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
    const ServerConfig &config;
    const Router &router;
    boost::asio::thread_pool &workers;
    std::atomic<int> requestsInFlight{0}; // handed to a worker and not yet answered
};

// Serves one accepted connection until it closes: reads each request within the limits,
// lets a worker answer it and writes the answer. Waiting for the client holds no thread.
void serveConnection(boost::asio::ip::tcp::socket socket, SessionEnvironment &environment, ConnectionLimits::Slot slot,
                     std::string address);
// The same behind TLS.
void serveTlsConnection(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context &tls,
                        SessionEnvironment &environment, ConnectionLimits::Slot slot, std::string address);

} // namespace tws
