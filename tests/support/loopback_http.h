#pragma once

#include <QString>

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tw::test {

// One request as the server saw it.
struct SeenRequest {
    std::string target; // path and query exactly as sent
    httplib::Headers headers;
    std::string method;
    std::string body;

    std::string header(const std::string &name) const; // empty when not sent
};

// Keeps the handlers it holds from answering until it is released. It releases itself when it
// goes, so declare it after the server: a stopping server then never waits on a held handler.
class Gate {
public:
    ~Gate() { release(); }
    void release();
    void wait();

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// An HTTP server on 127.0.0.1 with a free port, answering from its own thread.
// GET, POST and DELETE are served alike; routes are looked up by path, any other path answers 404.
class LoopbackHttp {
public:
    using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;

    LoopbackHttp();
    ~LoopbackHttp();
    LoopbackHttp(const LoopbackHttp &) = delete;
    LoopbackHttp &operator=(const LoopbackHttp &) = delete;

    QString url() const;
    void on(const std::string &path, Handler handler);
    std::vector<SeenRequest> requests() const;
    std::vector<std::string> targets() const;

    static Handler json(std::string body, int status = 200);
    static Handler html(std::string body, int status = 200);
    // Sleeps on the server thread before answering.
    static Handler delayed(std::chrono::milliseconds delay, Handler then);
    // Answers only once the gate is released: a server that is silent for as long as a test needs.
    static Handler held(Gate &gate, Handler then);

private:
    void serve(const httplib::Request &request, httplib::Response &response);

    httplib::Server server_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Handler> routes_;
    std::vector<SeenRequest> seen_;
    std::thread thread_;
};

// An address that refuses connections: a loopback port held bound, never listening.
QString refusedUrl();

} // namespace tw::test
