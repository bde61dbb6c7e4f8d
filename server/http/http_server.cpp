#include "http/http_server.h"

#include "http/connection_limits.h"
#include "http/http_session.h"
#include "http/replies.h"
#include "http/router.h"
#include "http/routes.h"
#include "http/server_context.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace tws {

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// How long a stop waits for the requests being answered, and how often it looks.
constexpr auto stopGrace = std::chrono::seconds(10);
constexpr auto stopPollInterval = std::chrono::milliseconds(10);
// After a failed accept (no file descriptors left, say) before the next try.
constexpr auto acceptPause = std::chrono::milliseconds(50);

// hardware_concurrency may return 0 when the number is unknown; the clamp makes that one thread,
// and 16 cores still give four.
int ioThreads() { return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4); }

// Written out by hand because a refused connection never gets a session that could format a
// response. Content-Length counts the bytes of the finished JSON, so the body has to be built
// first.
std::string refusalMessage(const std::string &reason) {
    const std::string body = Json{{"error", reason}}.dump();
    return "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\nRetry-After: 5\r\n\r\n" + body;
}

} // namespace

struct HttpServer::Core {
    Core(const ServerConfig &c, const Database &database, std::string dummyHash)
        : config(c), context(c, database, std::move(dummyHash)),
          limits(c.maxConnections, c.maxConnectionsPerAddress), workers(static_cast<std::size_t>(c.threads)),
          hashers(static_cast<std::size_t>(HashSlots::count())), environment{c, router, workers, hashers},
          acceptor(io), acceptRetry(io), stopPoll(io) {
        addAccountRoutes(router, context);
        addPublicRoutes(router, context);
        addProviderRoutes(router, context);
    }

    void accept() {
        // Each accepted socket gets a strand of its own, so the handlers of one connection never
        // run at the same time although several threads serve the I/O context. Only one accept is
        // pending at a time; the handler starts the next.
        acceptor.async_accept(asio::make_strand(io), [this](boost::system::error_code error, tcp::socket socket) {
            if (!acceptor.is_open())
                return; // stopping
            if (error) {
                // An error such as running out of descriptors would come back at once, and without
                // the pause this loop would spin on it.
                acceptRetry.expires_after(acceptPause);
                acceptRetry.async_wait([this](boost::system::error_code) { accept(); });
                return;
            }
            admit(std::move(socket));
            accept();
        });
    }

    // On the I/O threads, like everything else that touches the server: the thread that asked for
    // the stop is done once it has posted it, and the server may go as soon as run() returns.
    void beginStop() {
        boost::system::error_code ignored;
        acceptor.close(ignored);
        finishWhenAnswered(std::chrono::steady_clock::now() + stopGrace);
    }

    void finishWhenAnswered(std::chrono::steady_clock::time_point deadline) {
        if (environment.requestsInFlight == 0 || std::chrono::steady_clock::now() >= deadline)
            return io.stop();
        stopPoll.expires_after(stopPollInterval);
        stopPoll.async_wait([this, deadline](boost::system::error_code) { finishWhenAnswered(deadline); });
    }

    void admit(tcp::socket socket) {
        boost::system::error_code error;
        // Fails when the peer has already gone; returning then destroys the socket, which closes
        // it, before any place is counted.
        const tcp::endpoint peer = socket.remote_endpoint(error);
        if (error)
            return;
        const std::string address = peer.address().to_string();
        std::string refusal;
        // Behind a trusted proxy every connection comes from the proxy, which bounds its own clients.
        auto slot = limits.admit(config.trustForwardedFor ? std::string() : address, refusal);
        if (!slot)
            return refuse(std::move(socket), refusal);
        if (tls)
            serveTlsConnection(std::move(socket), *tls, environment, std::move(*slot), address);
        else
            serveConnection(std::move(socket), environment, std::move(*slot), address);
    }

    // Plain HTTP hears why; a TLS client only sees the line close.
    void refuse(tcp::socket socket, const std::string &reason) {
        if (tls)
            return;
        // The write outlasts this call, so the handler holds both the socket and the text until it
        // has run. Refused connections are not counted in the limits.
        auto line = std::make_shared<tcp::socket>(std::move(socket));
        auto message = std::make_shared<std::string>(refusalMessage(reason));
        asio::async_write(*line, asio::buffer(*message), [line, message](boost::system::error_code, std::size_t) {
            boost::system::error_code ignored;
            line->shutdown(tcp::socket::shutdown_both, ignored);
            line->close(ignored);
        });
    }

    // In this order: a connection still queued when the server goes is dropped while its
    // thread pool or I/O context is torn down, and gives its slot back to the limits.
    const ServerConfig &config;
    ServerContext context;
    Router router;
    ConnectionLimits limits;
    std::optional<asio::ssl::context> tls;
    asio::io_context io;
    asio::thread_pool workers;
    asio::thread_pool hashers;
    SessionEnvironment environment;
    tcp::acceptor acceptor;
    asio::steady_timer acceptRetry;
    asio::steady_timer stopPoll;
    int port = 0;
};

HttpServer::HttpServer(const ServerConfig &config, const Database &database, std::string dummyHash)
    : core_(std::make_unique<Core>(config, database, std::move(dummyHash))) {}

// Both pools have to be idle before Core's members go: a running worker still uses the router, the
// context and the counters in environment, and environment is destroyed before the pools. stop
// discards jobs not yet begun, join waits for those running.
HttpServer::~HttpServer() {
    for (asio::thread_pool *pool : {&core_->workers, &core_->hashers}) {
        pool->stop();
        pool->join();
    }
}

int HttpServer::port() const { return core_->port; }

std::optional<QString> HttpServer::bind() {
    const ServerConfig &config = core_->config;
    if (config.tls()) {
        try {
            // The context is filled in place, so a file that fails to load ends in the catch below
            // and bind reports it instead of throwing.
            auto &tls = core_->tls.emplace(asio::ssl::context::tls_server);
            tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                            asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                            asio::ssl::context::no_tlsv1_1);
            tls.use_certificate_chain_file(config.tlsCertificate.toLocal8Bit().toStdString());
            tls.use_private_key_file(config.tlsKey.toLocal8Bit().toStdString(), asio::ssl::context::pem);
        } catch (const boost::system::system_error &) {
            return QStringLiteral("cannot load the TLS certificate or key");
        }
    }
    const QString cannotListen = QStringLiteral("cannot listen on %1:%2").arg(config.host).arg(config.port);
    boost::system::error_code error;
    tcp::resolver resolver(core_->io);
    const auto endpoints = resolver.resolve(config.host.toStdString(), std::to_string(config.port),
                                            tcp::resolver::passive | tcp::resolver::numeric_service, error);
    if (error || endpoints.empty())
        return cannotListen;
    // Only the first address the host resolves to is used. From here each step runs only if the
    // one before it succeeded, and a single check at the end reports the failure.
    const tcp::endpoint endpoint = endpoints.begin()->endpoint();
    tcp::acceptor &acceptor = core_->acceptor;
    acceptor.open(endpoint.protocol(), error);
#ifndef _WIN32
    // On Windows this option would let a second server take the port; elsewhere it only
    // allows a restart while old connections linger.
    if (!error)
        acceptor.set_option(tcp::acceptor::reuse_address(true), error);
#endif
    if (!error)
        acceptor.bind(endpoint, error);
    if (!error)
        acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error)
        return cannotListen;
    // With port 0 the system picks the port, so it is read back from the acceptor. The public base
    // is then built from a copy of the configuration carrying that port, since the original is
    // const.
    core_->port = acceptor.local_endpoint().port();
    ServerConfig bound = config;
    bound.port = core_->port;
    core_->context.publicBase = bound.publicBase().toStdString();
    return std::nullopt;
}

void HttpServer::run() {
    // The accept has to be pending before io.run, which returns at once when it has no work.
    core_->accept();
    std::vector<std::thread> more;
    // Counting starts at 1 because the calling thread serves too: four I/O threads mean three
    // started here.
    for (int i = 1; i < ioThreads(); ++i)
        more.emplace_back([this] { core_->io.run(); });
    core_->io.run();
    for (std::thread &thread : more)
        thread.join();
}

void HttpServer::stop() {
    asio::post(core_->io, [core = core_.get()] { core->beginStop(); });
}

} // namespace tws
