/*
 * Answers test requests on a loopback port and keeps a record of them. The constructor binds the
 * port, starts the listening thread and returns once the server runs, so url() can be used at
 * once. Requests pass through serve(), which logs them and looks up a handler by path; routes and
 * log are shared between threads under one mutex. Handler factories build canned, delayed or gated
 * answers, and Gate blocks a handler until the test releases it.
 */
#include "support/loopback_http.h"

#include <QTcpSocket>

#include <utility>

namespace tw::test {

LoopbackHttp::LoopbackHttp() {
    // Without this a kept-alive connection holds stop() until the client goes away.
    server_.set_keep_alive_max_count(1);
    const auto serve = [this](const httplib::Request &request, httplib::Response &response) {
        this->serve(request, response);
    };
    server_.Get(".*", serve);
    server_.Post(".*", serve);
    server_.Delete(".*", serve);
    // Binding happens before the thread starts, so the port is known and url() is valid when the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() does nothing to a server that has not started listening yet.
    while (!server_.is_running())
        std::this_thread::yield();
}

LoopbackHttp::~LoopbackHttp() {
    // stop() has to come first: it ends listen_after_bind(), without which join() would wait
    // forever.
    server_.stop();
    thread_.join();
}

QString LoopbackHttp::url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

// Routes may be added or replaced while the server runs; a later call for the same path wins.
void LoopbackHttp::on(const std::string &path, Handler handler) {
    const std::lock_guard lock(mutex_);
    routes_[path] = std::move(handler);
}

// Returns a copy, so the caller can go through it while further requests arrive.
std::vector<SeenRequest> LoopbackHttp::requests() const {
    const std::lock_guard lock(mutex_);
    return seen_;
}

std::vector<std::string> LoopbackHttp::targets() const {
    std::vector<std::string> out;
    for (const SeenRequest &request : requests())
        out.push_back(request.target);
    return out;
}

void LoopbackHttp::serve(const httplib::Request &request, httplib::Response &response) {
    // The handler is copied under the lock and called after it is released. A slow or held handler
    // would otherwise block on(), requests() and other requests.
    Handler handler;
    {
        const std::lock_guard lock(mutex_);
        seen_.push_back({request.target, request.headers, request.method, request.body});
        if (const auto it = routes_.find(request.path); it != routes_.end())
            handler = it->second;
    }
    if (handler)
        handler(request, response);
    else
        response.status = 404;
}

std::string SeenRequest::header(const std::string &name) const {
    // httplib::Headers compares names without regard to case.
    const auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

LoopbackHttp::Handler LoopbackHttp::json(std::string body, int status) {
    return [body = std::move(body), status](const httplib::Request &, httplib::Response &response) {
        response.status = status;
        response.set_content(body, "application/json");
    };
}

LoopbackHttp::Handler LoopbackHttp::html(std::string body, int status) {
    return [body = std::move(body), status](const httplib::Request &, httplib::Response &response) {
        response.status = status;
        response.set_content(body, "text/html");
    };
}

LoopbackHttp::Handler LoopbackHttp::delayed(std::chrono::milliseconds delay, Handler then) {
    return [delay, then = std::move(then)](const httplib::Request &request, httplib::Response &response) {
        std::this_thread::sleep_for(delay);
        then(request, response);
    };
}

// The gate is captured by reference and must outlive every call of the handler.
LoopbackHttp::Handler LoopbackHttp::held(Gate &gate, Handler then) {
    return [&gate, then = std::move(then)](const httplib::Request &request, httplib::Response &response) {
        gate.wait();
        then(request, response);
    };
}

void Gate::release() {
    {
        const std::lock_guard lock(mutex_);
        open_ = true;
    }
    opened_.notify_all();
}

void Gate::wait() {
    std::unique_lock lock(mutex_);
    // The predicate lets a wait that begins after release() return at once and ignores spurious
    // wakeups.
    opened_.wait(lock, [this] { return open_; });
}

QString refusedUrl() {
    // A port bound for the whole run but never listening refuses every connection,
    // and no other test can take it over in the meantime.
    static QTcpSocket *const holder = [] {
        auto *socket = new QTcpSocket;
        // Port 0 lets the system pick a free one.
        socket->bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress);
        return socket;
    }();
    return QStringLiteral("http://127.0.0.1:%1").arg(holder->localPort());
}

} // namespace tw::test
