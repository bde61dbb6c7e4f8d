/*
 * Runs the HTTP client and the proxy selection against loopback servers and made-up variables. The
 * redirect test sends its requests through getWith and then reads the servers' request lists to
 * see which address received which header. The proxy tests ask the selection functions about
 * single URLs, and the last one sends a real request to show that the client uses the chosen
 * proxy. Two tests change the process environment through ScopedEnv, while the table test passes
 * its own lookup.
 */
#include "net/http_client.h"
#include "net/proxy_settings.h"
#include "support/loopback_http.h"
#include "support/temp_env.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

using test::LoopbackHttp;

// Keeps its own std::string copy of the address, so the handler stays valid after the caller's
// temporary QString is gone.
LoopbackHttp::Handler redirectTo(const QString &location) {
    return [location = location.toStdString()](const httplib::Request &, httplib::Response &response) {
        response.status = 302;
        response.set_header("Location", location);
    };
}

// Blocks until the coroutine ends. An empty result means that the client delivered no answer at
// all, which is different from an answer with a redirect status.
std::optional<HttpResponse> getWith(const QString &url, QList<std::pair<QByteArray, QByteArray>> headers,
                                    bool followRedirects = true) {
    HttpOptions options;
    options.headers = std::move(headers);
    options.followRedirects = followRedirects;
    return QCoro::waitFor(httpGet(QUrl(url), std::move(options)));
}

TEST(HttpRedirects, AnAuthorizationNeverFollowsARedirectToAnotherOrigin) {
    LoopbackHttp origin;
    LoopbackHttp elsewhere; // another port: another origin
    elsewhere.on("/landing", LoopbackHttp::json("{}"));
    origin.on("/away", redirectTo(elsewhere.url() + u"/landing"_s));
    origin.on("/moved", redirectTo(origin.url() + u"/here"_s));
    origin.on("/here", LoopbackHttp::json(R"({"here":true})"));
    const std::pair<QByteArray, QByteArray> bearer{"Authorization", "Bearer geheim"};

    EXPECT_FALSE(getWith(origin.url() + u"/away"_s, {bearer}));
    // Has to come before the request without credentials below, which does reach this server and
    // brings the count to 1.
    EXPECT_TRUE(elsewhere.requests().empty()) << "the token stays with its origin";

    const auto same = getWith(origin.url() + u"/moved"_s, {bearer});
    ASSERT_TRUE(same);
    EXPECT_EQ(same->status, 200) << "a redirect within the origin is followed";
    // The last request is the second hop, to /here, so this shows the header surviving the
    // redirect.
    EXPECT_EQ(origin.requests().back().header("Authorization"), "Bearer geheim");

    const auto plain = getWith(origin.url() + u"/away"_s, {});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->status, 200) << "without credentials a redirect is followed anywhere";
    EXPECT_EQ(elsewhere.requests().size(), 1u);

    const auto manual = getWith(origin.url() + u"/moved"_s, {}, false);
    ASSERT_TRUE(manual);
    EXPECT_EQ(manual->status, 302) << "not followed: the redirect is the answer";
}

TEST(SystemProxies, TheVariablesChooseThePerSchemeProxyExceptForBypassedHosts) {
    const std::map<std::string, QString> environment{
        {"https_proxy", u"http://proxy.schule.example:3128"_s},
        {"HTTP_PROXY", u"user:pw@alt-proxy.example:8080"_s}, // upper case counts where lower case is unset
        {"no_proxy", u" intern.example, .local.example ,10.0.0.7"_s},
    };
    // A name missing from the map gives a null QString, like an unset variable. The map is held by
    // reference and must outlive the lookup.
    const ProxyVariables variables = [&environment](const char *name) {
        const auto found = environment.find(name);
        return found == environment.end() ? QString() : found->second;
    };
    // Bypass entries match without their surrounding spaces and at a dot boundary: intern.example
    // covers wiki.intern.example but not nichtintern.example, although that ends in the same
    // letters.
    const struct {
        const char *url;
        QNetworkProxy::ProxyType type;
        const char *host;
        int port;
    } cases[] = {
        {"https://api.open-meteo.com/v1/forecast", QNetworkProxy::HttpProxy, "proxy.schule.example", 3128},
        {"http://tile.example/1/2/3.png", QNetworkProxy::HttpProxy, "alt-proxy.example", 8080},
        {"https://intern.example/x", QNetworkProxy::NoProxy, "", 0},
        {"https://wiki.intern.example/x", QNetworkProxy::NoProxy, "", 0},
        {"https://nichtintern.example/x", QNetworkProxy::HttpProxy, "proxy.schule.example", 3128},
        {"https://a.local.example/x", QNetworkProxy::NoProxy, "", 0},
        {"http://10.0.0.7/x", QNetworkProxy::NoProxy, "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        const QNetworkProxy chosen = proxyFromVariables(QUrl(QString::fromUtf8(c.url)), variables);
        EXPECT_EQ(chosen.type(), c.type);
        // A direct connection has no proxy host or port to compare; the empty values in the table
        // are fillers.
        if (c.type == QNetworkProxy::NoProxy)
            continue;
        EXPECT_EQ(chosen.hostName(), QString::fromUtf8(c.host));
        EXPECT_EQ(chosen.port(), c.port);
    }
    const QNetworkProxy withUser = proxyFromVariables(QUrl(u"http://tile.example/"_s), variables);
    EXPECT_EQ(withUser.user(), u"user"_s);
    EXPECT_EQ(withUser.password(), u"pw"_s);

    // Every other variable names a proxy here, so a direct connection can only come from the
    // asterisk.
    const ProxyVariables everythingBypassed = [](const char *name) {
        return QByteArray(name) == "no_proxy" ? u"*"_s : u"proxy:1"_s;
    };
    EXPECT_EQ(proxyFromVariables(QUrl(u"https://x.example"_s), everythingBypassed).type(), QNetworkProxy::NoProxy);
}

TEST(SystemProxies, ThisMachineIsAlwaysReachedDirectly) {
    test::ScopedEnv env;
    env.set("http_proxy", u"http://proxy.example:3128"_s);
    for (const char *url : {"http://127.0.0.1:8080/api/me", "http://localhost:8080/api/me", "http://[::1]:8080/api/me"})
        EXPECT_EQ(systemProxyFor(QUrl(QString::fromUtf8(url))).type(), QNetworkProxy::NoProxy) << url;
}

#ifndef Q_OS_WIN
TEST(SystemProxies, RequestsGoThroughTheProxyTheEnvironmentNames) {
    LoopbackHttp proxy; // answers as a plain-HTTP proxy would, for any absolute address
    // The route is the full address because a client sends the absolute URL as the request target
    // to an HTTP proxy.
    proxy.on("http://kartenserver.example/1/2/3.png", LoopbackHttp::json(R"({"via":"proxy"})"));
    test::ScopedEnv env;
    env.set("http_proxy", proxy.url());
    // Values inherited from the machine running the test could otherwise replace or bypass the
    // proxy set above.
    env.unset("HTTP_PROXY");
    env.unset("no_proxy");
    env.unset("NO_PROXY");
    const auto response = QCoro::waitFor(httpGet(QUrl(u"http://kartenserver.example/1/2/3.png"_s)));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->body, R"({"via":"proxy"})");
    ASSERT_EQ(proxy.targets().size(), 1u);
}
#endif

} // namespace
} // namespace tw
