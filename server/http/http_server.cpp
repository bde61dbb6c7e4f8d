#include "http/http_server.h"

#include "http/replies.h"
#include "http/routes.h"
#include "http/server_context.h"

#include <chrono>
#include <cstdio>

namespace tws {

namespace {

constexpr std::size_t maxBodyBytes = 1024 * 1024;

thread_local std::chrono::steady_clock::time_point requestStart;

// A path as sent can hold anything; the log gets printable ASCII only, one line each.
std::string printable(const std::string &path) {
    std::string out = path.substr(0, 200);
    for (char &c : out)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
            c = '?';
    return out;
}

void logRequest(const httplib::Request &req, const httplib::Response &res) {
    // A request that never reached routing (unreadable head) has no start of its own.
    const double ms = requestStart == std::chrono::steady_clock::time_point{}
                          ? 0.0
                          : std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart)
                                .count();
    requestStart = {};
    // No query string, no header, no body: tokens and tickets never reach the log.
    std::fprintf(stderr, "%s %s %d %.1f ms\n", printable(req.method).c_str(), printable(req.path).c_str(), res.status, ms);
}

} // namespace

HttpServer::HttpServer(const ServerConfig &config, const Database &database, std::string dummyHash)
    : config_(config), context_(std::make_unique<ServerContext>(config, database, std::move(dummyHash))) {
    if (config.tls())
        server_ = std::make_unique<httplib::SSLServer>(config.tlsCertificate.toLocal8Bit().constData(),
                                                       config.tlsKey.toLocal8Bit().constData());
    else
        server_ = std::make_unique<httplib::Server>();
    httplib::Server &s = *server_;
    const int threads = config.threads;
    s.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    s.set_payload_max_length(maxBodyBytes);
    s.set_read_timeout(5, 0);
    s.set_write_timeout(5, 0);
    // A kept-alive connection holds its worker; idle clients must not hold them long.
    s.set_keep_alive_timeout(2);
    s.set_keep_alive_max_count(100);
    // Head and body go out in two writes; without this the body waits for a delayed ACK.
    s.set_tcp_nodelay(true);
    s.set_socket_options([this](socket_t socket) {
        httplib::default_socket_options(socket);
        listenSocket_ = socket;
    });
    s.set_pre_routing_handler([](const httplib::Request &, httplib::Response &) {
        requestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.set_logger(logRequest);
    s.set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "error: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "error: unknown exception\n");
        }
        sendError(res, 500, "internal error");
    });
    s.set_error_handler([](const httplib::Request &, httplib::Response &res) {
        if (res.body.empty())
            sendError(res, res.status, res.status == 404 ? "not found" : "bad request");
    });
    addAccountRoutes(s, *context_);
    addPublicRoutes(s, *context_);
    addProviderRoutes(s, *context_);
}

HttpServer::~HttpServer() = default;

std::optional<QString> HttpServer::bind() {
    if (!server_->is_valid())
        return QStringLiteral("cannot load the TLS certificate or key");
    const std::string host = config_.host.toStdString();
    if (config_.port == 0)
        port_ = server_->bind_to_any_port(host);
    else
        port_ = server_->bind_to_port(host, config_.port) ? config_.port : -1;
    if (port_ <= 0)
        return QStringLiteral("cannot listen on %1:%2").arg(config_.host).arg(config_.port);
    // The library listens with a backlog of 5; a burst of new connections would overflow
    // it and wait for the client's SYN retry. Listening again only widens the queue.
    if (listenSocket_ != INVALID_SOCKET)
        ::listen(listenSocket_, SOMAXCONN);
    ServerConfig bound = config_;
    bound.port = port_;
    context_->publicBase = bound.publicBase().toStdString();
    return std::nullopt;
}

void HttpServer::run() { server_->listen_after_bind(); }

void HttpServer::stop() { server_->stop(); }

} // namespace tws
