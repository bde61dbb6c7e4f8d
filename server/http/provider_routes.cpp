/*
 * Links an account to Polar or Strava through an OAuth consent in the browser, and serves the
 * Polar exercises of a linked account. connect trades a ticket for a state and a nonce: the state
 * travels through the provider's page, the nonce stays in a cookie, and only a digest of both is
 * stored as a grant. callback needs the two together to find the account again, then exchanges the
 * code for tokens and stores them. Both steps are written once and take the provider as a
 * parameter.
 */
#include "auth/secrets.h"
#include "http/replies.h"
#include "http/routes.h"
#include "http/server_context.h"
#include "providers/oauth.h"
#include "providers/polar_exercises.h"

namespace tws {

namespace {

// 900000 ms; the stored grant and the cookie (Max-Age=900) share it, so both run out together.
constexpr qint64 stateLifetimeMs = 15 * 60 * 1000;

struct Provider {
    const char *key;  // "polar", "strava"
    const char *name; // as the athlete knows it
    // A pointer to member, so the settings are read from whichever ServerConfig the context holds,
    // as context.config.*provider.config.
    ProviderConfig ServerConfig::*config;
};

const Provider polar{"polar", "Polar", &ServerConfig::polar};
const Provider strava{"strava", "Strava", &ServerConfig::strava};

// The kind names the provider, so a state issued for "state:polar" is not looked up as one for
// "state:strava".
QString stateKind(const Provider &provider) { return QStringLiteral("state:") + QLatin1String(provider.key); }

// The consent begun in a browser is completed only in that browser: the state counts together
// with a nonce that only this browser holds, in a cookie the provider's page cannot read.
std::string consentCookie(const Provider &provider) { return std::string("tidewren_") + provider.key + "_consent"; }
// Neither half is enough alone: a state opened in another browser comes without the nonce and
// gives a different digest.
std::string stateDigest(const std::string &state, const std::string &nonce) { return tokenDigest(state + "." + nonce); }

// A lifetime of 0 becomes Max-Age=0, which makes the browser delete the cookie. Name and path have
// to be the same as when it was set, or the browser would keep the old one.
void setConsentCookie(const ServerContext &context, const Provider &provider, HttpResponse &res,
                      const std::string &nonce, qint64 lifetimeMs) {
    // Browsers do not keep a Secure cookie set over plain HTTP in general, so the flag follows the
    // scheme of the public address.
    const bool secure = context.publicBase.rfind("https://", 0) == 0;
    res.setHeader("Set-Cookie", consentCookie(provider) + "=" + nonce + "; Max-Age=" + std::to_string(lifetimeMs / 1000) +
                                    "; Path=/" + provider.key + "; HttpOnly; SameSite=Lax" + (secure ? "; Secure" : ""));
}

// Used both for the consent page and for the code exchange, because OAuth expects the same
// redirect address in the two requests.
std::string callbackAddress(const ServerContext &context, const Provider &provider) {
    return context.publicBase + "/" + provider.key + "/callback";
}

// The browser arrives with a one-time ticket from the app, never the account token, so
// nothing long-lived ends up in its history or in a proxy's log.
void connect(ServerContext &context, const Provider &provider, const HttpRequest &req, HttpResponse &res) {
    const ProviderConfig &config = context.config.*provider.config;
    if (!config.configured())
        return sendPage(res, 503, "Nicht eingerichtet",
                        std::string("Die Verbindung zu ") + provider.name +
                            " ist auf diesem Server nicht eingerichtet. Bitte wende dich an den Betreiber.");
    // The ticket is looked up by its digest, and under its own kind, so a state cannot stand in
    // for it.
    const auto account = context.accounts.takeGrant(tokenDigest(req.param("token")),
                                                    QStringLiteral("ticket"), nowMs());
    if (!account)
        return sendPage(res, 400, "Link abgelaufen",
                        "Dieser Link ist abgelaufen oder wurde schon benutzt — starte die Verbindung in TIDEWREN neu.");
    const std::string state = randomToken();
    const std::string nonce = randomToken();
    // The grant has to be stored before the browser is sent away, since callback finds the account
    // only through it. If storing fails, the user gets the page for an expired link and no cookie.
    if (!context.accounts.addGrant(stateDigest(state, nonce), stateKind(provider), *account, nowMs() + stateLifetimeMs))
        return sendPage(res, 400, "Link abgelaufen",
                        "Dieser Link ist abgelaufen oder wurde schon benutzt — starte die Verbindung in TIDEWREN neu.");
    setConsentCookie(context, provider, res, nonce, stateLifetimeMs);
    // Keeps the redirect, which carries a fresh state and cookie, out of caches.
    res.setHeader("Cache-Control", "no-store");
    res.redirect(authorizeAddress(QLatin1String(provider.key), config, state, callbackAddress(context, provider)));
}

void callback(ServerContext &context, const Provider &provider, const HttpRequest &req, HttpResponse &res) {
    const std::string nonce = req.cookie(consentCookie(provider));
    // Checked before the grant is taken, so opening the address in the wrong browser does not use
    // up the state.
    if (nonce.empty())
        return sendPage(res, 400, "Anderer Browser",
                        "Diese Anmeldung wurde in einem anderen Browser begonnen — starte die Verbindung in TIDEWREN "
                        "neu und bleib dabei in einem Browser.");
    // Set before the checks that follow, so their error pages delete the cookie as well.
    setConsentCookie(context, provider, res, {}, 0); // used up, whatever comes next
    const auto account = context.accounts.takeGrant(stateDigest(req.param("state"), nonce), stateKind(provider), nowMs());
    if (!account)
        return sendPage(res, 400, "Link abgelaufen",
                        "Diese Anmeldung ist abgelaufen oder wurde schon benutzt — starte die Verbindung in TIDEWREN neu.");
    const std::string code = req.param("code");
    // Without a code, as when the user declines, no exchange is tried and the empty grant leads to
    // the same page as a failed one.
    const auto grant = code.empty() ? std::nullopt
                                    : exchangeCode(QLatin1String(provider.key), context.config.*provider.config, code,
                                                   callbackAddress(context, provider), *account);
    if (!grant)
        return sendPage(res, 502, "Nicht verbunden",
                        std::string("Die Verbindung zu ") + provider.name +
                            " ist nicht zustande gekommen — bitte in TIDEWREN erneut versuchen.");
    const bool stored =
        context.accounts.storeConnection(*account, {QLatin1String(provider.key), QString::fromStdString(grant->accessToken),
                                                    QString::fromStdString(grant->refreshToken),
                                                    QString::fromStdString(grant->providerUser), grant->expiresAtMs});
    // The account may have been deleted while the user was at the provider, so the result of
    // storing decides which page is shown.
    if (!stored)
        return sendPage(res, 400, "Konto gelöscht", "Das TIDEWREN-Konto gibt es nicht mehr — es wurde nichts verbunden.");
    sendPage(res, 200, "Verbunden", "Verbunden — du kannst dieses Fenster schließen.");
}

void polarExercises(ServerContext &context, const HttpRequest &req, HttpResponse &res) {
    const auto account = authorize(context, req, res);
    if (!account)
        return;
    const auto connection = context.accounts.connection(*account, QStringLiteral("polar"));
    // An account without a Polar connection is no error: it gets 200 and an empty list. 502 is
    // kept for a fetch that brought nothing back.
    if (!connection)
        return sendJson(res, 200, Json{{"exercises", Json::array()}});
    // The fetch is passed as a callable, so get decides whether to run it. It captures by
    // reference and relies on connection, which lives until this function returns.
    const auto exercises = context.polarExercises.get(*account, [&] {
        return fetchPolarExercises(context.config.polar, connection->accessToken.toStdString());
    });
    if (!exercises)
        return sendError(res, 502, "Polar did not answer");
    sendJson(res, 200, Json{{"exercises", *exercises}});
}

} // namespace

void addProviderRoutes(Router &router, ServerContext &context) {
    // The handlers copy the pointer, which stays valid because both providers are constants at
    // namespace scope. The context is captured by reference and has to outlive the router's use of
    // it.
    for (const Provider *provider : {&polar, &strava}) {
        const std::string base = std::string("/") + provider->key;
        router.get(base + "/connect", [&context, provider](const HttpRequest &req, HttpResponse &res) {
            connect(context, *provider, req, res);
        });
        router.get(base + "/callback", [&context, provider](const HttpRequest &req, HttpResponse &res) {
            callback(context, *provider, req, res);
        });
    }
    router.get("/api/polar/exercises", route(context, polarExercises));
}

} // namespace tws
