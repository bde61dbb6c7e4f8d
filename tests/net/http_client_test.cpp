/*
 * Sends real requests with httpGet and httpPost to a server on the loopback address and checks
 * what the caller gets: a response with status and body when a complete answer arrives within the
 * limits, or an empty optional when it does not. The helpers get and post wait for the coroutine,
 * so most tests read like blocking code. The connect time-out test runs its own event loop
 * instead, because it needs an upper bound on the wait.
 */
#include "net/http_client.h"
#include "support/loopback_http.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#ifdef __linux__
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <atomic>

namespace tw {
namespace {

using namespace std::chrono_literals;
using test::LoopbackHttp;

// waitFor runs an event loop until the task is done, so the network code can make progress while
// the test stands still here.
std::optional<HttpResponse> get(const QString &url, HttpOptions options = {}) {
    return QCoro::waitFor(httpGet(QUrl(url), std::move(options)));
}

TEST(HttpGet, GivesStatusAndBody) {
    LoopbackHttp server;
    server.on("/v1/forecast", LoopbackHttp::json(R"({"current":{"temperature_2m":3.5}})"));
    const auto response = get(server.url() + QStringLiteral("/v1/forecast?latitude=51.2&longitude=7.0"));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, QByteArray(R"({"current":{"temperature_2m":3.5}})"));
    // The query arrives exactly as written, and a single entry shows that the request was sent
    // once.
    EXPECT_EQ(server.targets(), std::vector<std::string>{"/v1/forecast?latitude=51.2&longitude=7.0"});
}

// An existing response therefore does not mean success: callers have to look at the status before
// they use the body.
TEST(HttpGet, ErrorStatusIsAnAnswerWithItsBody) {
    for (const int status : {400, 401, 403, 404, 429, 500, 503}) {
        SCOPED_TRACE(status);
        LoopbackHttp server;
        server.on("/x", LoopbackHttp::html("<html>Fehler</html>", status));
        const auto response = get(server.url() + QStringLiteral("/x"));
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, status);
        EXPECT_EQ(response->body, QByteArray("<html>Fehler</html>"));
    }
}

TEST(HttpGet, RefusedConnectionIsAbsent) { EXPECT_FALSE(get(test::refusedUrl() + QStringLiteral("/x"))); }

TEST(HttpGet, SendsUserAgentAndExtraHeaders) {
    LoopbackHttp server;
    server.on("/x", LoopbackHttp::json("{}"));
    HttpOptions withHeader;
    withHeader.headers = {{"Authorization", "Bearer abc"}};
    ASSERT_TRUE(get(server.url() + QStringLiteral("/x"), withHeader));
    // A User-Agent given by the caller takes the place of the default one and is not sent beside
    // it.
    HttpOptions ownAgent;
    ownAgent.headers = {{"User-Agent", "TIDEWREN/6"}};
    ASSERT_TRUE(get(server.url() + QStringLiteral("/x"), ownAgent));

    const auto seen = server.requests();
    // Has to stop the test on failure, because the lines below index into seen.
    ASSERT_EQ(seen.size(), 2u);
    const auto header = [&](std::size_t i, const char *name) {
        const auto it = seen[i].headers.find(name);
        return it == seen[i].headers.end() ? std::string() : it->second;
    };
    EXPECT_EQ(header(0, "User-Agent"), "TIDEWREN/0.9 (Testbetrieb)");
    EXPECT_EQ(header(0, "Authorization"), "Bearer abc");
    EXPECT_EQ(header(1, "User-Agent"), "TIDEWREN/6");
    // The lookup above shows one value only, so a second header of the same name would be missed
    // without this count.
    EXPECT_EQ(seen[1].headers.count("User-Agent"), 1u);
}

TEST(HttpGet, ReplyTimeoutBoundsTheWaitForTheHead) {
    struct Case {
        std::optional<std::chrono::milliseconds> replyTimeout;
        std::chrono::milliseconds serverDelay;
        bool answered;
    };
    // A delay of 600 ms exceeds the limit of 150 ms, 100 ms stays well below 5000 ms, and without
    // a limit the client waits out the 400 ms.
    for (const Case &c : {Case{150ms, 600ms, false}, Case{5000ms, 100ms, true}, Case{std::nullopt, 400ms, true}}) {
        SCOPED_TRACE(c.serverDelay.count());
        LoopbackHttp server;
        server.on("/slow", LoopbackHttp::delayed(c.serverDelay, LoopbackHttp::json("{}")));
        HttpOptions options;
        options.replyTimeout = c.replyTimeout;
        EXPECT_EQ(get(server.url() + QStringLiteral("/slow"), options).has_value(), c.answered);
    }
}

TEST(HttpGet, BodyOverTheLimitIsAbsent) {
    struct Case {
        std::size_t bytes;
        bool chunked; // no Content-Length: only counting the received bytes can tell
        bool answered;
    };
    // The limit is inclusive: 1000 bytes pass and 1001 do not, whether or not the length is
    // announced.
    for (const Case &c : {Case{1000, false, true}, Case{1001, false, false}, Case{1000, true, true},
                          Case{1001, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.bytes << (c.chunked ? " chunked" : ""));
        LoopbackHttp server;
        const std::string body(c.bytes, 'x');
        server.on("/big", [&](const httplib::Request &, httplib::Response &response) {
            if (!c.chunked) {
                response.set_content(body, "application/json");
                return;
            }
            // The body is captured by value because the provider is called after the handler has
            // returned.
            response.set_chunked_content_provider("application/json", [body](size_t, httplib::DataSink &sink) {
                // Sent in two pieces, neither of which exceeds the limit alone; only their sum of
                // 1001 does.
                sink.write(body.data(), 500);
                sink.write(body.data() + 500, body.size() - 500);
                // Marks the end of the chunked body; without it the provider would be called
                // again.
                sink.done();
                return true;
            });
        });
        HttpOptions options;
        options.maxBodyBytes = 1000;
        const auto response = get(server.url() + QStringLiteral("/big"), options);
        EXPECT_EQ(response.has_value(), c.answered);
        if (response) {
            EXPECT_EQ(response->body.size(), qsizetype(c.bytes));
        }
    }
}

TEST(HttpGet, EndlessBodyIsCutOffNotBuffered) {
    LoopbackHttp server;
    // Atomic because the server's thread adds to it while the test's thread reads it.
    std::atomic<std::size_t> sent{0};
    // 1 GiB, where the server gives up by itself, so a client that never stops reading fails the
    // test and does not hang it.
    constexpr std::size_t endless = std::size_t(1) << 30;
    server.on("/endless", [&](const httplib::Request &, httplib::Response &response) {
        response.set_chunked_content_provider("application/octet-stream", [&](size_t, httplib::DataSink &sink) {
            static const std::string chunk(64 * 1024, 'x');
            // write fails once the client has closed the connection, and returning false then ends
            // the stream. Only chunks that were written are counted.
            if (sent >= endless || !sink.write(chunk.data(), chunk.size()))
                return false;
            sent += chunk.size();
            return true;
        });
    });
    EXPECT_FALSE(get(server.url() + QStringLiteral("/endless")));
    // The default limit is 4 MiB; beyond it only the socket buffers and Qt's read-ahead may have taken data.
    EXPECT_LT(sent.load(), std::size_t(32) << 20);
}

// The head with its status has already arrived by then, yet a body shorter than its Content-Length
// is not handed on as a partial answer.
TEST(HttpGet, ConnectionDroppedMidBodyIsAbsent) {
    LoopbackHttp server;
    server.on("/cut", [](const httplib::Request &, httplib::Response &response) {
        response.set_content_provider(1000, "application/json", [](size_t, size_t, httplib::DataSink &sink) {
            sink.write("{\"current\":", 11);
            return false; // closes the connection 989 bytes short
        });
    });
    EXPECT_FALSE(get(server.url() + QStringLiteral("/cut")));
}

// The content type is fixed, and the body has to be form-encoded by the caller.
std::optional<HttpResponse> post(const QString &url, const QByteArray &body, HttpOptions options = {}) {
    return QCoro::waitFor(httpPost(QUrl(url), body, "application/x-www-form-urlencoded", std::move(options)));
}

TEST(HttpPost, SendsBodyContentTypeAndUserAgent) {
    LoopbackHttp server;
    server.on("/api/interpreter", LoopbackHttp::json(R"({"elements":[]})"));
    const auto response = post(server.url() + QStringLiteral("/api/interpreter"), "data=out+body%3B");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, QByteArray(R"({"elements":[]})"));
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    // Neither the plus sign nor %3B is encoded a second time.
    EXPECT_EQ(seen[0].body, "data=out+body%3B");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].header("User-Agent"), "TIDEWREN/0.9 (Testbetrieb)");
}

// The same limits as for a GET: an error status is an answer, a late head or a long body is not.
TEST(HttpPost, SharesTheLimitsOfGet) {
    struct Case {
        const char *what;
        LoopbackHttp::Handler handler;
        std::optional<std::chrono::milliseconds> replyTimeout;
        std::optional<int> status;
    };
    // An empty status in the last column stands for no response at all, as for the head that takes
    // 600 ms against a limit of 150 ms and for the body of 1001 bytes.
    const Case cases[] = {
        {"error status", LoopbackHttp::json("{}", 504), std::nullopt, 504},
        {"head too late", LoopbackHttp::delayed(600ms, LoopbackHttp::json("{}")), 150ms, std::nullopt},
        {"body at the limit", LoopbackHttp::json(std::string(1000, ' ')), std::nullopt, 200},
        {"body over the limit", LoopbackHttp::json(std::string(1001, ' ')), std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackHttp server;
        server.on("/x", c.handler);
        HttpOptions options;
        options.replyTimeout = c.replyTimeout;
        options.maxBodyBytes = 1000;
        const auto response = post(server.url() + QStringLiteral("/x"), "data=1", options);
        EXPECT_EQ(response ? std::optional<int>(response->status) : std::nullopt, c.status);
    }
}

#ifdef __linux__
// A listening socket whose accept queue is full: the kernel drops further connection attempts,
// so a client waits for its connect time-out.
class FullListenQueue {
public:
    // Port 0 lets the kernel choose a free port, so getsockname has to read the address back
    // before the filler can connect to it. On Linux a backlog of 0 still leaves room for one
    // connection. The filler takes that place and keeps it, since nothing calls accept.
    FullListenQueue() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr *>(&address), length);
        ::listen(listener_, 0);
        ::getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::connect(filler_, reinterpret_cast<sockaddr *>(&address), length);
    }
    // The filler stays open until here, so the queue remains full for as long as the object lives.
    ~FullListenQueue() {
        ::close(filler_);
        ::close(listener_);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/x").arg(port_); }

private:
    int listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int port_ = 0;
};

TEST(HttpGet, UnansweredConnectionEndsAtTheConnectTimeout) {
    FullListenQueue queue;
    HttpOptions options;
    options.connectTimeout = 300ms;
    QEventLoop loop;
    bool finished = false;
    std::optional<HttpResponse> response;
    // The coroutine reaches its captures through this lambda object, which therefore has to live
    // until the task is done. Calling a temporary lambda would leave them dangling.
    const auto request = [&]() -> QCoro::Task<> {
        response = co_await httpGet(QUrl(queue.url()), options);
        finished = true;
        loop.quit();
    };
    // The task starts running at once, up to its first suspension.
    auto task = request();
    // Without the time-out the kernel's own connect retries would take minutes.
    QTimer::singleShot(20s, &loop, &QEventLoop::quit);
    // If the request has already ended, its quit came before the loop ran and had no effect, so
    // exec would wait for the 20 seconds of the timer.
    if (!finished)
        loop.exec();
    // Tells the two ways out of the loop apart: finished is still false if the timer ended it.
    ASSERT_TRUE(finished);
    EXPECT_FALSE(response);
}
#endif

} // namespace
} // namespace tw
