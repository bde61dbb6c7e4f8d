/*
 * Drives one client connection, plain or TLS, through a loop of callbacks: wait for a first byte,
 * read the head, read the body if there is one, hand the request to a worker pool, write the
 * answer, wait again. A step sets its deadline on the TCP layer before it starts the next
 * asynchronous operation, so no thread blocks on a client. The worker runs the router and posts
 * the response back to the stream's executor, where the writing goes on. The pending callback's
 * shared pointer keeps the session alive; when the last one goes, the connection slot returns to
 * the limits.
 */
#include "http/http_session.h"

#include "http/replies.h"
#include "http/router.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

namespace tws {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t maxBodyBytes = 1024 * 1024;
// The 100th keep-alive request is still answered, but with the connection closed after it.
constexpr int maxRequestsPerConnection = 100;
// Room offered to the read that ends the idle wait, not a limit: a longer head is read on by the
// parser up to headBytes.
constexpr std::size_t firstReadBytes = 4096;

// A path as sent can hold anything; the log gets printable ASCII only, one line each.
std::string printable(std::string_view text) {
    std::string out(text.substr(0, 200));
    for (char &c : out)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
            c = '?';
    return out.empty() ? "-" : out;
}

// Copies what the routes need out of Beast's message; just the body is moved. For
// "/api/version?a=1" the path is "/api/version" and params holds a=1; without a "?" substr runs to
// the end and params stays empty.
HttpRequest toRequest(http::request<http::string_body> &&message, const std::string &address) {
    HttpRequest request;
    request.method = std::string(message.method_string());
    const std::string_view target = message.target();
    const std::size_t question = target.find('?');
    request.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos)
        request.params = parseQuery(std::string(target.substr(question + 1)));
    for (const auto &field : message)
        request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    request.body = std::move(message.body());
    request.remoteAddress = address;
    return request;
}

// Stream is beast::tcp_stream or an ssl_stream around one. One step is under way at a time, which
// is why the members need no lock; while a worker has the request, it touches just the shared
// environment and its own copy of the request.
template <class Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
public:
    Session(Stream stream, SessionEnvironment &environment, ConnectionLimits::Slot slot, std::string address)
        : stream_(std::move(stream)), environment_(environment), slot_(std::move(slot)), address_(std::move(address)) {}

    void start() {
        if constexpr (isTls) {
            // The handshake gets a head's time of its own; the idle wait and the first head after
            // it start fresh deadlines.
            lowest().expires_after(seconds(environment_.config.headSeconds));
            stream_.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code error) {
                                        if (error)
                                            return self->close();
                                        self->waitForRequest();
                                    });
        } else {
            waitForRequest();
        }
    }

private:
    static constexpr bool isTls = !std::is_same_v<Stream, beast::tcp_stream>;

    static std::chrono::seconds seconds(int n) { return std::chrono::seconds(n); }
    beast::tcp_stream &lowest() { return beast::get_lowest_layer(stream_); }

    // An idle connection costs a socket and its buffer until the client speaks or the idle time ends.
    void waitForRequest() {
        // Bytes read past the end of the last request, as from a client that sends several at
        // once, are already here. Waiting on the socket instead could sit out the idle time with a
        // request in hand.
        if (buffer_.size() > 0)
            return readHead();
        lowest().expires_after(seconds(environment_.config.idleSeconds));
        stream_.async_read_some(buffer_.prepare(firstReadBytes),
                                [self = this->shared_from_this()](beast::error_code error, std::size_t bytes) {
                                    if (error)
                                        return self->close();
                                    self->buffer_.commit(bytes);
                                    self->readHead();
                                });
    }

    void readHead() {
        // Taken after the first byte has come, so idle time does not count in the logged duration.
        // Clearing the names keeps a head that fails to parse from being logged under the previous
        // request's; it shows as "- -".
        started_ = Clock::now();
        method_.clear();
        path_.clear();
        // A parser serves one message, so each request gets a new one. The limits must be set
        // before the read starts; buffer_ stays, as it may hold the start of this head.
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(environment_.config.headBytes));
        parser_->body_limit(maxBodyBytes);
        lowest().expires_after(seconds(environment_.config.headSeconds));
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                                    self->onHead(error);
                                });
    }

    void onHead(beast::error_code error) {
        if (error)
            return refuseUnreadable(error);
        const auto &message = parser_->get();
        method_ = std::string(message.method_string());
        path_ = std::string(message.target().substr(0, message.target().find('?')));
        if (std::distance(message.begin(), message.end()) > environment_.config.headerCount)
            return refuse(431, "more than " + std::to_string(environment_.config.headerCount) + " header fields");
        // Without a body the request is complete once its head is parsed, and there is nothing
        // more to wait for.
        if (parser_->is_done())
            return dispatch();
        // Such a client holds its body back until it hears the interim answer. The field count is
        // checked first, so a refused request is not invited to send on. A missing Expect field
        // reads as empty and does not match.
        if (beast::iequals(message[http::field::expect], "100-continue"))
            return sendContinue();
        readBody();
    }

    void sendContinue() {
        // Shared with the callback because the message must outlive this call until the write
        // ends.
        auto interim = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
        lowest().expires_after(seconds(environment_.config.bodySeconds));
        http::async_write(stream_, *interim,
                          [self = this->shared_from_this(), interim](beast::error_code error, std::size_t) {
                              if (error)
                                  return self->close();
                              self->readBody();
                          });
    }

    void readBody() {
        lowest().expires_after(seconds(environment_.config.bodySeconds));
        http::async_read(stream_, buffer_, *parser_, [self = this->shared_from_this()](beast::error_code error, std::size_t) {
            if (error)
                return self->refuseUnreadable(error);
            self->dispatch();
        });
    }

    // A client out of time, gone or past a limit: past a limit it hears which, else the line closes.
    void refuseUnreadable(beast::error_code error) {
        if (error == http::error::header_limit)
            return refuse(431, "request head over " + std::to_string(environment_.config.headBytes) + " bytes");
        if (error == http::error::body_limit)
            return refuse(413, "request body over " + std::to_string(maxBodyBytes) + " bytes");
        if (error == beast::error::timeout || error == http::error::end_of_stream || error == asio::error::eof ||
            error == asio::error::connection_reset || error == asio::error::operation_aborted ||
            error.category() == asio::error::get_ssl_category() || error == asio::ssl::error::stream_truncated)
            return close();
        refuse(400, "bad request");
    }

    void refuse(int status, const std::string &message) {
        HttpResponse response;
        sendError(response, status, message);
        // Closes after the answer: the unread rest of a refused request would otherwise be taken
        // for the next head. The in-flight count was not raised, so dispatched stays false.
        send(std::move(response), true, false);
    }

    void dispatch() {
        // The worker's time is not the client's.
        lowest().expires_never();
        // Moves the message out and leaves the parser spent until readHead makes another.
        // Keep-alive and method are read before toRequest takes the body.
        auto message = parser_->release();
        const bool keepAlive = message.keep_alive() && ++served_ < maxRequestsPerConnection;
        const bool head = message.method() == http::verb::head;
        HttpRequest request = toRequest(std::move(message), address_);
        // Hashing has workers of its own, so a burst of logins never holds up the rest.
        const bool hashing = environment_.router.workFor(request) == Work::hashing;
        // Counts first and compares after, so two sessions cannot both take the last place. With
        // 64 waiting, the next makes 65, is taken back and gets 503. Light requests stop at the
        // first operand and are not counted.
        if (hashing && ++environment_.hashingQueued > SessionEnvironment::maxHashingQueued) {
            --environment_.hashingQueued;
            HttpResponse busy;
            sendError(busy, 503, "busy, try again");
            return send(std::move(busy), !keepAlive, head);
        }
        // Raised before the post, so a stopping server that polls this count sees the request even
        // while it is still queued.
        ++environment_.requestsInFlight;
        asio::post(hashing ? environment_.hashers : environment_.workers,
                   [self = this->shared_from_this(), request = std::move(request), keepAlive, head, hashing]() mutable {
            // The count covers waiting requests, not the ones being hashed, so it drops as soon as
            // a worker picks this one up.
            if (hashing)
                --self->environment_.hashingQueued;
            HttpResponse response = self->environment_.router.handle(request);
            // Fetched before the next call, whose capture moves self away. The post takes the
            // session back to its own executor, since the stream must not be used from a worker
            // thread.
            const auto executor = self->stream_.get_executor();
            asio::post(executor, [self = std::move(self), response = std::move(response), keepAlive, head]() mutable {
                self->send(std::move(response), !keepAlive, head, true);
            });
        });
    }

    // A dispatched request stays in flight until its answer is written, so that a stopping server
    // neither cuts the answer off nor loses its log line.
    void send(HttpResponse answer, bool closeAfter, bool head, bool dispatched = false) {
        // Starts from an empty response, or header fields of the previous answer on this
        // connection would go out again.
        response_ = {};
        response_.version(11);
        response_.result(static_cast<unsigned>(answer.status));
        if (!answer.contentType.empty())
            response_.set(http::field::content_type, answer.contentType);
        // insert keeps fields of the same name side by side, so an answer can carry several
        // Set-Cookie lines; set would leave the last one.
        for (auto &[name, value] : answer.headers)
            response_.insert(name, value);
        response_.body() = std::move(answer.body);
        response_.keep_alive(!closeAfter);
        // Works out Content-Length from the body, so it must come after the body is in place and
        // before a HEAD answer drops it.
        response_.prepare_payload();
        if (head)
            response_.body().clear(); // the length stays that of the GET answer
        status_ = answer.status;
        // A client that does not read its answer loses the connection like one that does not send.
        lowest().expires_after(seconds(environment_.config.bodySeconds));
        http::async_write(stream_, response_,
                          [self = this->shared_from_this(), closeAfter, dispatched](beast::error_code error, std::size_t) {
                              // Logged before the count drops, because at zero a stopping server
                              // may end the I/O loop. A failed write is logged too, with the
                              // status it was meant to carry.
                              self->logRequest();
                              if (dispatched)
                                  --self->environment_.requestsInFlight;
                              if (error || closeAfter)
                                  return self->close();
                              self->waitForRequest();
                          });
    }

    void logRequest() const {
        // Runs from the first byte of the request to the end of the write, so it includes the
        // client's own sending and reading time as well as the queue and the worker.
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
        // No query string, no header, no body: tokens and tickets never reach the log.
        std::fprintf(stderr, "%s %s %d %.1f ms\n", printable(method_).c_str(), printable(path_).c_str(), status_, ms);
    }

    // Acts on the TCP socket, under TLS as well. A shutdown error is ignored, as the peer may
    // already be gone. The slot is given back when the session is destroyed, not here.
    void close() {
        beast::error_code ignored;
        lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
        lowest().close();
    }

    Stream stream_;
    // Held by reference, so the environment must outlive every session.
    SessionEnvironment &environment_;
    ConnectionLimits::Slot slot_;
    const std::string address_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> response_; // lives while it is written
    Clock::time_point started_;
    std::string method_;
    std::string path_;
    int status_ = 0;
    // Requests whose client asked to keep the connection; one that asks to close is not counted.
    int served_ = 0;
};

} // namespace

void serveConnection(tcp::socket socket, SessionEnvironment &environment, ConnectionLimits::Slot slot,
                     std::string address) {
    // An answer goes out at once, not after the client's delayed ACK.
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    // Must be owned by a shared_ptr before start(), which calls shared_from_this(). The pointer
    // here is gone on return; the first pending operation then holds the session.
    std::make_shared<Session<beast::tcp_stream>>(beast::tcp_stream(std::move(socket)), environment, std::move(slot),
                                                 std::move(address))
        ->start();
}

void serveTlsConnection(tcp::socket socket, asio::ssl::context &tls, SessionEnvironment &environment,
                        ConnectionLimits::Slot slot, std::string address) {
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
        beast::ssl_stream<beast::tcp_stream>(beast::tcp_stream(std::move(socket)), tls), environment, std::move(slot),
        std::move(address))
        ->start();
}

} // namespace tws
