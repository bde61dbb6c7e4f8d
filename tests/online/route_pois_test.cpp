/*
 * Runs fetchRoutePois against a loopback HTTP server and checks the query it posts, which replies
 * send it from the main endpoint to the fallback, how busy answers are retried, and how a long
 * route is cut into chunks and merged again. Small factories build the handlers, which are
 * registered under two paths of one server, so server.targets() shows which endpoint was asked and
 * in what order. search() blocks until the coroutine has finished, so the assertions after it see
 * the whole exchange. Reply constants and expected lists belong in pairs: change one and the other
 * must follow.
 */
#include "online/route_pois.h"
#include "support/loopback_http.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <numbers>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tw {
namespace {

using test::LoopbackHttp;

// 4 × 1024 × 1024, counted in characters of the decoded text and not in bytes. One reply of
// exactly this length and one a single character longer pin both sides of the limit.
constexpr qsizetype characterLimit = 4'194'304;
// Along a meridian a kilometre is 180 / (6371 π) degrees of latitude.
constexpr double degreesPerKm = 180.0 / (6371.0 * std::numbers::pi);
// The second point of shortRoute: 6371 × 0.003 × π / 180 km along.
constexpr double shortRouteKm = 0.3335847799336762;

// Two points 0.003° apart, both route samples.
ImportedRoute shortRoute() {
    ImportedRoute route;
    route.points = {{47.0, 11.0, 0.0}, {47.003, 11.0, 0.0}};
    route.km = shortRouteKm;
    return route;
}

// Node 1 lies near the end of the route but comes first in the reply, so a result in the order of
// mainPois shows that the places were sorted along the route.
const std::string mainReply =
    R"({"version":0.6,"elements":[)"
    R"({"type":"node","id":1,"lat":47.0029,"lon":11.0,"tags":{"amenity":"drinking_water"}},)"
    R"({"type":"node","id":2,"lat":47.0001,"lon":11.0001,"tags":{"shop":"bakery","name":"Bäckerei Ölz"}}]})";
// The km is that of the nearest sample, not of the place itself: 47.0029 is closest to the second
// point and gets its 0.3336 km, although it lies only about 0.3225 km along. A place without a
// name tag gets a German default for its kind.
const QList<RoutePoi> mainPois{{47.0001, 11.0001, u"shop"_s, u"Bäckerei Ölz"_s, 0.0},
                               {47.0029, 11.0, u"water"_s, u"Trinkwasserstelle"_s, shortRouteKm}};
// Differs from mainReply in place and kind, so the list of places alone tells which endpoint's
// answer was used. It also leaves out type and id, which must not be needed.
const std::string fallbackReply = R"({"elements":[{"lat":47.003,"lon":11.0,"tags":{"amenity":"fuel"}}]})";
const QList<RoutePoi> fallbackPois{{47.003, 11.0, u"fuel"_s, u"Tankstelle"_s, shortRouteKm}};

// A failed ASSERT returns from this helper only, not from the calling test; it is there to keep
// the indexing in range. Coordinates are compared exactly because they come from the same
// literals, while km is computed and gets a tolerance of 1e-9 km, a micrometre.
void expectPois(const QList<RoutePoi> &got, const QList<RoutePoi> &expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].lat, expected[i].lat);
        EXPECT_EQ(got[i].lon, expected[i].lon);
        EXPECT_EQ(got[i].kind, expected[i].kind);
        EXPECT_EQ(got[i].name, expected[i].name);
        EXPECT_NEAR(got[i].km, expected[i].km, 1e-9);
    }
}

// The reply with a string member of "ä" added so that it is `characters` long as text; in
// UTF-8 it is almost twice as many bytes.
std::string padded(const std::string &reply, qsizetype characters) {
    // Cuts off the closing brace so the new member lands inside the object. The reply must
    // therefore end in that brace, with no line feed after it, and must already have a member for
    // the comma to follow.
    const std::string head = reply.substr(0, reply.size() - 1) + R"(,"pad":")";
    const std::string tail = "\"}";
    // Measured as a QString, where "ä" counts as one, so the umlauts already in the reply are
    // counted correctly too. If the reply is longer than `characters` to begin with, fill is
    // negative and nothing is padded.
    const qsizetype fill = characters - QString::fromStdString(head + tail).size();
    std::string pad;
    for (qsizetype i = 0; i < fill; ++i)
        pad += "ä";
    return head + pad + tail;
}

// Under a type cpp-httplib does not compress, so the bytes go out as they are made; it gives up
// after a gigabyte should the client never stop reading.
LoopbackHttp::Handler endless() {
    return [](const httplib::Request &, httplib::Response &response) {
        const auto write = [](size_t offset, httplib::DataSink &sink) {
            static const std::string chunk(64 * 1024, ' ');
            // The provider is called again until it returns false: at 1 GiB, which is 16,384
            // chunks of 64 KiB, or earlier when the write fails because the client has closed the
            // connection.
            return offset < (std::size_t(1) << 30) && sink.write(chunk.data(), chunk.size());
        };
        response.set_chunked_content_provider("application/octet-stream", write);
    };
}

LoopbackHttp::Handler droppedMidBody() {
    return [](const httplib::Request &, httplib::Response &response) {
        // Announces 1000 bytes, sends 13 and cancels. Status and headers have already gone out as
        // a success, so the client can tell the failure only by the 987 bytes that never come.
        response.set_content_provider(1000, "application/json", [](size_t, size_t, httplib::DataSink &sink) {
            sink.write(R"({"elements":[)", 13);
            return false;
        });
    };
}

// Both endpoints on one server; the main one refuses connections when `mainRefuses`.
Endpoints endpointsOn(const LoopbackHttp &server, bool mainRefuses = false) {
    Endpoints endpoints;
    // A refused call never reaches `server`, so its targets() then lists the fallback alone.
    endpoints.overpassMain = (mainRefuses ? test::refusedUrl() : server.url()) + u"/main/api/interpreter"_s;
    endpoints.overpassFallback = server.url() + u"/fallback/api/interpreter"_s;
    return endpoints;
}

RoutePoiSearch search(const ImportedRoute &route, const Endpoints &endpoints) {
    // waitFor runs an event loop until the task is done; the network replies are delivered through
    // that loop, so a plain blocking wait would never end.
    return QCoro::waitFor(fetchRoutePois(route, endpoints, 10ms));
}

// Drops `complete` and `answered`; tests that care about a missing answer have to use search().
QList<RoutePoi> fetch(const ImportedRoute &route, const Endpoints &endpoints) { return search(route, endpoints).pois; }

TEST(RoutePois, PostsTheQueryAsAFormToTheMainEndpoint) {
    LoopbackHttp server;
    server.on("/main/api/interpreter", LoopbackHttp::json(mainReply));
    expectPois(fetch(shortRoute(), endpointsOn(server)), mainPois);

    const auto requests = server.requests();
    // Stops the test here if the count is wrong, since requests[0] below needs an entry. Exactly
    // one request also shows that a usable answer ends the search.
    ASSERT_EQ(requests.size(), 1u);
    const test::SeenRequest &request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/main/api/interpreter");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.header("User-Agent"), "TIDEWREN/0.9 (Testbetrieb)");
    // Encoded by hand: [ %5B, ] %5D, : %3A, ; %3B, ( %28, ) %29, " %22, ^ %5E, | %7C, $ %24, , %2C,
    // a space +; letters, digits and - . _ ~ stay.
    EXPECT_EQ(request.body,
              "data=%5Bout%3Ajson%5D%5Btimeout%3A25%5D%3B%28node%5B%22amenity%22~%22%5E%28drinking_water%7Cfuel"
              "%29%24%22%5D%28around%3A300%2C47.00000%2C11.00000%2C47.00300%2C11.00000%29%3Bnode%5B%22shop%22~"
              "%22%5E%28supermarket%7Cconvenience%7Cbakery%7Ckiosk%7Cbeverages%29%24%22%5D%28around%3A300%2C47."
              "00000%2C11.00000%2C47.00300%2C11.00000%29%3B%29%3Bout+body+80%3B");
}

TEST(RoutePois, EachAnswerDecidesWhetherTheFallbackIsAsked) {
    struct Case {
        const char *what;
        LoopbackHttp::Handler main; // empty: the main endpoint refuses the connection
        LoopbackHttp::Handler fallback;
        bool fallbackAsked;
        QList<RoutePoi> pois;
    };
    const auto good = LoopbackHttp::json(fallbackReply);
    // An answer counts when its status is 200 and its body is a JSON object whose elements are an
    // array, null or absent; an empty result is still an answer and does not lead to the fallback.
    // The rows with status 500, 201 and 503 carry usable bodies, so only the status can have
    // turned them down. The row at the character limit is about 8.4 million bytes, so a limit
    // counted in bytes would fail it.
    const Case cases[] = {
        {"good", LoopbackHttp::json(mainReply), good, false, mainPois},
        {"no elements", LoopbackHttp::json("{}"), good, false, {}},
        {"null elements", LoopbackHttp::json(R"({"elements":null})"), good, false, {}},
        {"exactly the character limit", LoopbackHttp::json(padded(mainReply, characterLimit)), good, false, mainPois},
        {"refused", {}, good, true, fallbackPois},
        {"server error", LoopbackHttp::json(mainReply, 500), good, true, fallbackPois},
        {"another success status", LoopbackHttp::json(mainReply, 201), good, true, fallbackPois},
        {"one character over the limit", LoopbackHttp::json(padded(mainReply, characterLimit + 1)), good, true,
         fallbackPois},
        {"endless body", endless(), good, true, fallbackPois},
        {"connection dropped mid-body", droppedMidBody(), good, true, fallbackPois},
        {"not JSON", LoopbackHttp::html("<html>Too Many Requests</html>"), good, true, fallbackPois},
        {"invalid UTF-8", LoopbackHttp::json("{\"elements\":[],\"remark\":\"\xff\"}"), good, true, fallbackPois},
        {"an array", LoopbackHttp::json("[]"), good, true, fallbackPois},
        {"elements no array", LoopbackHttp::json(R"({"elements":{"lat":47.0,"lon":11.0}})"), good, true,
         fallbackPois},
        {"both fail", LoopbackHttp::json(mainReply, 500), LoopbackHttp::json(fallbackReply, 503), true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh server for each row, so targets() holds the requests of that row only.
        LoopbackHttp server;
        // For the refused row this registers an empty handler. It is never called, because the
        // main URL then points away from this server.
        server.on("/main/api/interpreter", c.main);
        server.on("/fallback/api/interpreter", c.fallback);
        const RoutePoiSearch found = search(shortRoute(), endpointsOn(server, !c.main));
        expectPois(found.pois, c.pois);
        // Looks at the row's label, so the text "both fail" is part of the logic and must stay the
        // same in the table and here.
        EXPECT_EQ(found.complete, std::string(c.what) != "both fail") << "only a stretch without any answer is missing";
        EXPECT_EQ(found.answered, found.complete) << "one stretch: answered or not at all";
        std::vector<std::string> expectedTargets;
        if (c.main)
            expectedTargets.push_back("/main/api/interpreter");
        if (c.fallbackAsked)
            expectedTargets.push_back("/fallback/api/interpreter");
        // Compares the whole list, so a failed main call that was repeated would show up as well:
        // a server error must give main once, then fallback once.
        EXPECT_EQ(server.targets(), expectedTargets);
    }
}

// Answers with `status` (and Retry-After, when given) the first `times` calls, then with `then`.
LoopbackHttp::Handler busyFor(int times, int status, std::string retryAfter, LoopbackHttp::Handler then) {
    // The handler is copied when it is stored, and the shared pointer lets all copies count
    // together. The counter is atomic because the server may run handlers on several threads.
    auto calls = std::make_shared<std::atomic<int>>(0);
    return [=](const httplib::Request &request, httplib::Response &response) {
        // Counts first, then compares: with times = 2, calls 1 and 2 are busy and call 3 goes to
        // `then`.
        if (++*calls > times)
            return then(request, response);
        response.status = status;
        if (!retryAfter.empty())
            response.set_header("Retry-After", retryAfter);
    };
}

TEST(RoutePois, ABusyServerIsAskedAgainAfterItsWaitThenTheFallback) {
    // 429 and 504 are tried again, up to three calls in all, before the fallback gets its turn. In
    // the last row a second call would succeed, so the fallback's places show that a 500 is not
    // tried again. Each handler keeps its own count, so a row is good for one run only.
    const struct {
        const char *what;
        LoopbackHttp::Handler main;
        std::vector<std::string> targets;
        QList<RoutePoi> pois;
    } cases[] = {
        {"429, Retry-After 0", busyFor(1, 429, "0", LoopbackHttp::json(mainReply)),
         {"/main/api/interpreter", "/main/api/interpreter"}, mainPois},
        {"504 twice, backing off", busyFor(2, 504, "", LoopbackHttp::json(mainReply)),
         {"/main/api/interpreter", "/main/api/interpreter", "/main/api/interpreter"}, mainPois},
        {"429 three times: on to the fallback", busyFor(3, 429, "0", LoopbackHttp::json(mainReply)),
         {"/main/api/interpreter", "/main/api/interpreter", "/main/api/interpreter", "/fallback/api/interpreter"},
         fallbackPois},
        {"another failure is not waited for", busyFor(1, 500, "0", LoopbackHttp::json(mainReply)),
         {"/main/api/interpreter", "/fallback/api/interpreter"}, fallbackPois},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackHttp server;
        server.on("/main/api/interpreter", c.main);
        server.on("/fallback/api/interpreter", LoopbackHttp::json(fallbackReply));
        const RoutePoiSearch found = search(shortRoute(), endpointsOn(server));
        expectPois(found.pois, c.pois);
        EXPECT_TRUE(found.complete);
        EXPECT_EQ(server.targets(), c.targets);
    }
}

TEST(RoutePois, FewerThanTwoSamplesAskNothing) {
    LoopbackHttp server;
    ImportedRoute onePoint;
    onePoint.points = {{47.0, 11.0, 0.0}};
    EXPECT_TRUE(fetch(onePoint, endpointsOn(server)).isEmpty());
    EXPECT_TRUE(fetch(ImportedRoute(), endpointsOn(server)).isEmpty());
    EXPECT_TRUE(server.requests().empty());
}

// Sample i of longRoute lies i × 0.4 km north of 47° N 11° E.
double latOfSample(int i) { return 47.0 + i * 0.4 * degreesPerKm; }

std::string element(int sample, const char *tags) {
    // 17 significant digits bring back exactly the same double after parsing; expectPois compares
    // latitudes without a tolerance. `tags` goes in as it is and must be a complete JSON object.
    return R"({"lat":)" + QByteArray::number(latOfSample(sample), 'g', 17).toStdString() + R"(,"lon":11.0,"tags":)" +
           tags + "}";
}

TEST(RoutePois, ChunksAreAskedTwoAtATimeAndTheResultsMerged) {
    // 250 points 0.4 km apart: each one a sample, in chunks of 120, 120 and 10.
    ImportedRoute route;
    for (int i = 0; i < 250; ++i)
        route.points.append({latOfSample(i), 11.0, 0.0});

    // Answers by the chunk's first sample, unsorted, with one place in the answers of two chunks.
    const std::map<int, std::string> answers{
        {0, element(100, R"({"shop":"supermarket","name":"S100"})") + "," +
                element(10, R"({"amenity":"drinking_water","name":"W10"})") + "," +
                element(120, R"({"amenity":"drinking_water","name":"W120"})")},
        {120, element(120, R"({"amenity":"drinking_water","name":"W120"})") + "," +
                  element(200, R"({"amenity":"fuel","name":"F200"})") + "," +
                  element(130, R"({"amenity":"drinking_water","name":"W130"})")},
        {240, element(249, R"({"shop":"kiosk","name":"S249"})")},
    };
    // Handlers run on the server's threads, so the counters and chunkSizes below are touched only
    // under this mutex while the search is running.
    std::mutex mutex;
    std::condition_variable arrival;
    int arrived = 0;
    int inFlight = 0;
    int mostInFlight = 0;
    std::vector<int> chunkSizes;
    // Declared after what its handler uses, so it stops before those go.
    LoopbackHttp server;
    server.on("/main/api/interpreter", [&](const httplib::Request &request, httplib::Response &response) {
        const std::string query = request.get_param_value("data");
        // 11 is the length of "around:300,". The first match is enough, as both filters of a query
        // carry the same coordinates.
        const std::size_t from = query.find("around:300,") + 11;
        const std::string around = query.substr(from, query.find(')', from) - from);
        // stod stops at the first comma and so reads the first latitude only. The query has
        // rounded it to five decimals: sample 120 arrives as 47.43167, which gives 119.9987, so
        // cutting off instead of rounding would yield 119 and miss its answer.
        const int first = int(std::lround((std::stod(around) - 47.0) / (0.4 * degreesPerKm)));
        std::unique_lock lock(mutex);
        ++arrived;
        mostInFlight = std::max(mostInFlight, ++inFlight);
        arrival.notify_all();
        // Each answer waits a while for all three queries: sent at once they would meet here, two
        // at a time the third only comes once an answer has gone.
        arrival.wait_for(lock, 2s, [&] { return arrived == 3; });
        // wait_for has taken the lock again. The count drops before this answer goes out, so a
        // third query that waits for the answer finds at most one other here.
        --inFlight;
        // Each sample is two numbers: 120 samples make 240 numbers and 239 commas, and (239 + 1) /
        // 2 = 120.
        chunkSizes.push_back(int(std::count(around.begin(), around.end(), ',') + 1) / 2);
        const auto answer = answers.find(first);
        // A chunk that starts at an unexpected sample gets an empty list, so a wrong cut shows up
        // as missing places.
        response.set_content(R"({"elements":[)" + (answer == answers.end() ? "" : answer->second) + "]}",
                             "application/json");
    });

    const QList<RoutePoi> pois = fetch(route, endpointsOn(server));
    // One would mean the chunks were asked in turn, three that all were sent at once.
    EXPECT_EQ(mostInFlight, 2);
    // Two answers can finish in either order, so the sizes are sorted before they are compared.
    std::sort(chunkSizes.begin(), chunkSizes.end());
    EXPECT_EQ(chunkSizes, (std::vector<int>{10, 120, 120}));
    EXPECT_EQ(server.targets(), std::vector<std::string>(3, "/main/api/interpreter"));
    // W120 is in two answers but expected once. Its km is 48.0, that of sample 120, although the
    // first chunk ends at sample 119, at 47.6 km.
    expectPois(pois, {{latOfSample(10), 11.0, u"water"_s, u"W10"_s, 4.0},
                      {latOfSample(100), 11.0, u"shop"_s, u"S100"_s, 40.0},
                      {latOfSample(120), 11.0, u"water"_s, u"W120"_s, 48.0},
                      {latOfSample(130), 11.0, u"water"_s, u"W130"_s, 52.0},
                      {latOfSample(200), 11.0, u"fuel"_s, u"F200"_s, 80.0},
                      {latOfSample(249), 11.0, u"shop"_s, u"S249"_s, 99.6}});
}

TEST(RoutePois, AStretchWithoutAnswerLeavesTheSearchIncompleteButAnswered) {
    ImportedRoute route;
    for (int i = 0; i < 250; ++i)
        route.points.append({latOfSample(i), 11.0, 0.0});
    // Every query about the middle chunk fails on both endpoints; the others find a well each.
    const auto handler = [](const httplib::Request &request, httplib::Response &response) {
        const std::string query = request.get_param_value("data");
        const std::size_t from = query.find("around:300,") + 11;
        // 20 characters are more than one coordinate needs; stod stops at the comma after it.
        const int first = int(std::lround((std::stod(query.substr(from, 20)) - 47.0) / (0.4 * degreesPerKm)));
        if (first == 120) {
            response.status = 500;
            return;
        }
        response.set_content(R"({"elements":[)" + element(first, R"({"amenity":"drinking_water"})") + "]}",
                             "application/json");
    };
    LoopbackHttp server;
    server.on("/main/api/interpreter", handler);
    server.on("/fallback/api/interpreter", handler);
    const RoutePoiSearch found = search(route, endpointsOn(server));
    // The two flags part ways here: one chunk has no answer, so the search is not complete, but
    // the other two were answered. With a single chunk they are equal.
    EXPECT_FALSE(found.complete);
    EXPECT_TRUE(found.answered);
    // The wells sit on the first samples of the outer chunks, 0 and 240, hence 0 km and 240 × 0.4
    // = 96 km.
    ASSERT_EQ(found.pois.size(), 2);
    EXPECT_NEAR(found.pois[0].km, 0.0, 1e-9);
    EXPECT_NEAR(found.pois[1].km, 96.0, 1e-9);
}

} // namespace
} // namespace tw
