/*
 * Tests how learned score factors reach the state: through initLearning, which weighs the stored
 * answer against one downloaded from the server, and through applyLearning, which takes a parsed
 * answer directly. A loopback server plays the account server. The version decides: a server
 * answer must be higher than the stored one to be applied and saved, and no answer counts below
 * version 1. A malformed factor entry is dropped alone, while a failed or unreadable download
 * leaves the stored answer in force.
 */
#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "online/learning.h"
#include "support/loopback_http.h"
#include "support/temp_env.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace tw {
namespace {

using namespace Qt::StringLiterals;
using test::LoopbackHttp;
using Factors = QMap<QString, QList<double>>;

const QString learningKey = u"learning"_s;
// The usual starting point. Its factors 4 and 9 differ from those the test servers send, so the
// factors in the state reveal which answer won.
const std::string storedV3 = R"({"version":3,"scoreFactors":{"10 km":[4,9]}})";

// A state with a memory store; the account server is a loopback server unless a test
// points serverUrl elsewhere.
struct Learning : testing::Test {
    LoopbackHttp server;
    Store store{std::nullopt};
    FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(8, 0))};
    AppState state{store, clock, {}};

    Learning() { state.serverUrl.set(server.url()); }
    // Wraps the text as one JSON string instead of parsing it, because the store keeps an answer
    // as text. This also lets tests store text that is no valid JSON.
    void storeAnswer(const std::string &text) { store.set(learningKey, Json(text)); }
    void init() { test::runTask(initLearning(state)); }
    std::optional<QString> stored() const { return store.getString(learningKey); }
    // Refers to the map the state holds now; do not keep the reference beyond the next change of
    // the factors.
    const Factors &factors() const { return *state.learnedScoreFactors.get(); }
};

TEST_F(Learning, NewerServerAnswerReplacesAndIsStored) {
    storeAnswer(storedV3);
    // The additional note field must not disturb the answer. It is expected in the store as well,
    // since the stored text has to equal the received body.
    const std::string body = R"({"version":4,"scoreFactors":{"5 km":[3.5,8]},"note":"x"})";
    server.on("/api/learning", LoopbackHttp::json(body));
    init();
    EXPECT_EQ(state.learningVersion.get(), 4);
    EXPECT_EQ(factors(), (Factors{{u"5 km"_s, {3.5, 8}}}));
    EXPECT_EQ(stored(), QString::fromStdString(body));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/api/learning");
    const auto agent = requests[0].headers.find("User-Agent");
    ASSERT_NE(agent, requests[0].headers.end());
    EXPECT_EQ(agent->second, "TIDEWREN/0.9 (Testbetrieb)");
}

TEST_F(Learning, OnlyAHigherServerVersionWins) {
    struct Case {
        const char *version;
        int applied; // the version in effect afterwards
    };
    // The fraction is cut off before comparing: 3.9 becomes 3 and does not beat the stored 3,
    // while 4.2 becomes 4 and wins. A quoted 9 is no number and loses, and 1e300 is capped at
    // INT_MAX.
    const Case cases[] = {{"3", 3},  {"2", 3},       {"3.9", 3}, {"0", 3},
                          {"-4", 3}, {"\"9\"", 3}, {"4.2", 4}, {"1e300", INT_MAX}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        Store caseStore{std::nullopt};
        // A fresh state is at version 0, so the 3 expected after a losing reply can only come from
        // the stored answer.
        AppState caseState{caseStore, clock, {}};
        caseState.serverUrl.set(server.url());
        caseStore.set(learningKey, Json(storedV3));
        const std::string body = std::string(R"({"version":)") + c.version + R"(,"scoreFactors":{"10 km":[1,1]}})";
        server.on("/api/learning", LoopbackHttp::json(body));
        test::runTask(initLearning(caseState));
        EXPECT_EQ(caseState.learningVersion.get(), c.applied);
        // A result of 3 marks the stored answer as the winner, because a reply that also comes to
        // 3 is not higher and cannot replace it.
        const bool serverWon = c.applied != 3;
        const QList<double> expected = serverWon ? QList<double>{1, 1} : QList<double>{4, 9};
        EXPECT_EQ(caseState.learnedScoreFactors.get()->value(u"10 km"_s), expected);
        EXPECT_EQ(caseStore.getString(learningKey), QString::fromStdString(serverWon ? body : storedV3));
    }
}

TEST_F(Learning, FailedDownloadsKeepTheStoredAnswer) {
    // Version 5 would beat the stored 3 if the reply were accepted, so the first three cases fail
    // by their status alone. Even 201 is refused. The remaining replies have a body that yields no
    // usable JSON object.
    const std::string newer = R"({"version":5,"scoreFactors":{"10 km":[1,1]}})";
    const LoopbackHttp::Handler replies[] = {
        LoopbackHttp::json(newer, 404),
        LoopbackHttp::json(newer, 500),
        LoopbackHttp::json(newer, 201),
        LoopbackHttp::html("<html><body>Wartung</body></html>"),
        LoopbackHttp::json("[5]"),
        LoopbackHttp::json(""),
        LoopbackHttp::json(R"({"version":5,"scoreFactors":)"),
        LoopbackHttp::json("{\"version\":5,\"scoreFactors\":{\"\xff\":[1,1]}}"), // not UTF-8
        LoopbackHttp::json(R"({"version":1e400,"scoreFactors":{"10 km":[1,1]}})"), // out of range: no JSON
    };
    for (size_t i = 0; i < std::size(replies); ++i) {
        SCOPED_TRACE(i);
        Store caseStore{std::nullopt};
        AppState caseState{caseStore, clock, {}};
        caseState.serverUrl.set(server.url());
        caseStore.set(learningKey, Json(storedV3));
        server.on("/api/learning", replies[i]);
        test::runTask(initLearning(caseState));
        EXPECT_EQ(caseState.learningVersion.get(), 3);
        EXPECT_EQ(*caseState.learnedScoreFactors.get(), (Factors{{u"10 km"_s, {4, 9}}}));
        EXPECT_EQ(caseStore.getString(learningKey), QString::fromStdString(storedV3));
    }
}

TEST_F(Learning, ServerDownStillAppliesStoredAnswer) {
    state.serverUrl.set(test::refusedUrl());
    storeAnswer(storedV3);
    init();
    EXPECT_EQ(state.learningVersion.get(), 3);
    EXPECT_EQ(factors(), (Factors{{u"10 km"_s, {4, 9}}}));
}

TEST_F(Learning, EmptyServerAddressSendsNothing) {
    state.serverUrl.set(QString());
    // The server would win with version 9 if it were asked, so the version checked below confirms
    // what the empty request list says.
    server.on("/api/learning", LoopbackHttp::json(R"({"version":9,"scoreFactors":{}})"));
    storeAnswer(storedV3);
    init();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(state.learningVersion.get(), 3);
    EXPECT_EQ(factors(), (Factors{{u"10 km"_s, {4, 9}}}));
}

TEST_F(Learning, StoredTextThatIsNoObjectIsIgnored) {
    // None of these texts is a JSON object. The server's version 1 is enough to win because such
    // text counts for nothing: the 3 in the array is not taken for a version.
    for (const char *text : {"[3]", "nicht json", "\"x\"", ""}) {
        SCOPED_TRACE(text);
        Store caseStore{std::nullopt};
        AppState caseState{caseStore, clock, {}};
        caseStore.set(learningKey, Json(text));
        server.on("/api/learning", LoopbackHttp::json(R"({"version":1,"scoreFactors":{"5 km":[2,2]}})"));
        caseState.serverUrl.set(server.url());
        test::runTask(initLearning(caseState));
        EXPECT_EQ(caseState.learningVersion.get(), 1);
        EXPECT_EQ(*caseState.learnedScoreFactors.get(), (Factors{{u"5 km"_s, {2, 2}}}));
    }
}

TEST_F(Learning, MalformedEntriesAreSkippedAlone) {
    struct Case {
        Json entry;
        // Absent when the entry must be dropped.
        std::optional<QList<double>> kept;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // An entry is kept when it is an array of exactly two numbers, the first above 0 and below 20,
    // the second at least 0 and below 20. So [1,0] passes, while [0,1], [20,1] and [1,20] do not.
    // Booleans, null and quoted text do not count as numbers.
    const Case cases[] = {
        {parseJson("[25,1]"), {}},
        {parseJson("[1]"), {}},
        {parseJson("[1,2,3]"), {}},
        {parseJson("[]"), {}},
        {parseJson(R"(["a",2])"), {}},
        {parseJson("[true,2]"), {}},
        {parseJson("[null,2]"), {}},
        {parseJson("[0,1]"), {}},
        {parseJson("[20,1]"), {}},
        {parseJson("[1,-1]"), {}},
        {parseJson("[1,20]"), {}},
        {parseJson("[-3,1]"), {}},
        {Json::array({nan, 1}), {}},
        {Json::array({inf, 1}), {}},
        {Json::array({1, nan}), {}},
        {Json::array({1, -inf}), {}},
        {parseJson("5"), {}},
        {parseJson(R"({"a":1,"b":2})"), {}},
        {parseJson(R"("1,2")"), {}},
        {parseJson("null"), {}},
        {parseJson("[1,0]"), QList<double>{1, 0}},
        {parseJson("[0.001,19.999]"), QList<double>{0.001, 19.999}},
        {parseJson("[19.5,7]"), QList<double>{19.5, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(dumpCompact(c.entry));
        AppState caseState{store, clock, {}};
        Json answer = parseJson(R"({"version":1,"scoreFactors":{"a":[4,9],"z":[2,3]}})");
        // The entry under test sits beside two good ones, which must survive whatever becomes of
        // it.
        answer["scoreFactors"]["g"] = c.entry;
        applyLearning(caseState, answer);
        Factors expected{{u"a"_s, {4, 9}}, {u"z"_s, {2, 3}}};
        if (c.kept)
            expected.insert(u"g"_s, *c.kept);
        EXPECT_EQ(*caseState.learnedScoreFactors.get(), expected);
        EXPECT_EQ(caseState.learningVersion.get(), 1);
    }
}

TEST_F(Learning, VersionDecidesWhetherAnAnswerApplies) {
    struct Case {
        const char *answer;
        std::optional<int> version; // absent: nothing changes
    };
    // The whole part of the version must be at least 1: 0.9 becomes 0 and changes nothing, 2.99
    // becomes 2. Numbers too large for an int are capped at INT_MAX instead of wrapping round; cut
    // down to 32 bits, 18446744073709551615 would turn into -1 and be refused.
    const Case cases[] = {
        {R"({"version":0,"scoreFactors":{"10 km":[1,1]}})", {}},
        {R"({"scoreFactors":{"10 km":[1,1]}})", {}},
        {R"({"version":null,"scoreFactors":{"10 km":[1,1]}})", {}},
        {R"({"version":-2,"scoreFactors":{"10 km":[1,1]}})", {}},
        {R"({"version":0.9,"scoreFactors":{"10 km":[1,1]}})", {}},
        {R"({"version":"4","scoreFactors":{"10 km":[1,1]}})", {}},
        {R"({"version":true,"scoreFactors":{"10 km":[1,1]}})", {}},
        {R"({"version":-1e300,"scoreFactors":{"10 km":[1,1]}})", {}},
        {R"({"version":2.99,"scoreFactors":{"10 km":[1,1]}})", 2},
        {R"({"version":7,"scoreFactors":{"10 km":[1,1]}})", 7},
        {R"({"version":1e300,"scoreFactors":{"10 km":[1,1]}})", INT_MAX},
        {R"({"version":9223372036854775807,"scoreFactors":{"10 km":[1,1]}})", INT_MAX},
        {R"({"version":18446744073709551615,"scoreFactors":{"10 km":[1,1]}})", INT_MAX},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        AppState caseState{store, clock, {}};
        const auto before = makeShared<Factors>(Factors{{u"5 km"_s, {2, 2}}});
        caseState.learnedScoreFactors.set(before);
        const Json answer = parseJson(c.answer);
        // A mistyped table row would otherwise pass as one that changes nothing, for the wrong
        // reason.
        ASSERT_TRUE(answer.is_object());
        applyLearning(caseState, answer);
        if (c.version) {
            EXPECT_EQ(caseState.learningVersion.get(), *c.version);
            EXPECT_EQ(*caseState.learnedScoreFactors.get(), (Factors{{u"10 km"_s, {1, 1}}}));
        } else {
            EXPECT_EQ(caseState.learningVersion.get(), 0);
            // Compares the pointers, not the contents: the state must still hold the very same
            // map, not an equal copy.
            EXPECT_EQ(caseState.learnedScoreFactors.get(), before);
        }
    }
}

TEST_F(Learning, VersionThatIsNoFiniteNumberChangesNothing) {
    for (const double version : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(version);
        Json answer = parseJson(R"({"scoreFactors":{"10 km":[1,1]}})");
        // Set on the parsed object because none of these values can be written as JSON text.
        answer["version"] = version;
        applyLearning(state, answer);
        EXPECT_EQ(state.learningVersion.get(), 0);
        EXPECT_TRUE(factors().isEmpty());
    }
}

TEST_F(Learning, AnAnswerWithoutUsableFactorsClearsThem) {
    // The factors are missing, of the wrong kind, or all malformed, as [0,0] is because its first
    // number must be above 0. The version is valid, so the answer still applies and the old
    // factors go.
    for (const char *text :
         {R"({"version":2})", R"({"version":2,"scoreFactors":[]})", R"({"version":2,"scoreFactors":{"x":[0,0]}})"}) {
        SCOPED_TRACE(text);
        state.learnedScoreFactors.set(makeShared<Factors>(Factors{{u"5 km"_s, {2, 2}}}));
        // From the second round on the state is already at version 2, and the answer still takes
        // effect. Being higher than the current version is thus a condition of initLearning, not
        // of this call.
        applyLearning(state, parseJson(text));
        EXPECT_EQ(state.learningVersion.get(), 2);
        EXPECT_TRUE(factors().isEmpty());
    }
}

} // namespace
} // namespace tw
