#include "auth/secrets.h"
#include "http/replies.h"
#include "http/routes.h"
#include "http/server_context.h"
#include "providers/oauth.h"
#include "providers/polar_exercises.h"

namespace tws {

namespace {

constexpr qint64 stateLifetimeMs = 15 * 60 * 1000;

struct Provider {
    const char *key;  // "polar", "strava"
    const char *name; // as the athlete knows it
    ProviderConfig ServerConfig::*config;
};

const Provider polar{"polar", "Polar", &ServerConfig::polar};
const Provider strava{"strava", "Strava", &ServerConfig::strava};

QString stateKind(const Provider &provider) { return QStringLiteral("state:") + QLatin1String(provider.key); }

std::string callbackAddress(const ServerContext &context, const Provider &provider) {
    return context.publicBase + "/" + provider.key + "/callback";
}

// The browser arrives with a one-time ticket from the app, never the account token, so
// nothing long-lived ends up in its history or in a proxy's log.
void connect(ServerContext &context, const Provider &provider, const httplib::Request &req, httplib::Response &res) {
    const ProviderConfig &config = context.config.*provider.config;
    if (!config.configured())
        return sendPage(res, 503, "Nicht eingerichtet",
                        std::string("Die Verbindung zu ") + provider.name +
                            " ist auf diesem Server nicht eingerichtet. Bitte wende dich an den Betreiber.");
    const auto account = context.accounts.takeGrant(tokenDigest(req.get_param_value("token")),
                                                    QStringLiteral("ticket"), nowMs());
    if (!account)
        return sendPage(res, 400, "Link abgelaufen",
                        "Dieser Link ist abgelaufen oder wurde schon benutzt — starte die Verbindung in TIDEWREN neu.");
    const std::string state = randomToken();
    context.accounts.addGrant(tokenDigest(state), stateKind(provider), *account, nowMs() + stateLifetimeMs);
    res.set_header("Cache-Control", "no-store");
    res.set_redirect(authorizeAddress(QLatin1String(provider.key), config, state, callbackAddress(context, provider)));
}

void callback(ServerContext &context, const Provider &provider, const httplib::Request &req, httplib::Response &res) {
    const auto account =
        context.accounts.takeGrant(tokenDigest(req.get_param_value("state")), stateKind(provider), nowMs());
    if (!account)
        return sendPage(res, 400, "Link abgelaufen",
                        "Diese Anmeldung ist abgelaufen oder wurde schon benutzt — starte die Verbindung in TIDEWREN neu.");
    const std::string code = req.get_param_value("code");
    const auto grant = code.empty() ? std::nullopt
                                    : exchangeCode(QLatin1String(provider.key), context.config.*provider.config, code,
                                                   callbackAddress(context, provider), *account);
    if (!grant)
        return sendPage(res, 502, "Nicht verbunden",
                        std::string("Die Verbindung zu ") + provider.name +
                            " ist nicht zustande gekommen — bitte in TIDEWREN erneut versuchen.");
    context.accounts.storeConnection(*account, {QLatin1String(provider.key), QString::fromStdString(grant->accessToken),
                                                QString::fromStdString(grant->refreshToken),
                                                QString::fromStdString(grant->providerUser), grant->expiresAtMs});
    sendPage(res, 200, "Verbunden", "Verbunden — du kannst dieses Fenster schließen.");
}

void polarExercises(ServerContext &context, const httplib::Request &req, httplib::Response &res) {
    const auto account = authorize(context, req, res);
    if (!account)
        return;
    const auto connection = context.accounts.connection(*account, QStringLiteral("polar"));
    if (!connection)
        return sendJson(res, 200, Json{{"exercises", Json::array()}});
    const auto exercises = fetchPolarExercises(context.config.polar, connection->accessToken.toStdString());
    if (!exercises)
        return sendError(res, 502, "Polar did not answer");
    sendJson(res, 200, Json{{"exercises", *exercises}});
}

} // namespace

void addProviderRoutes(httplib::Server &server, ServerContext &context) {
    for (const Provider *provider : {&polar, &strava}) {
        const std::string base = std::string("/") + provider->key;
        server.Get(base + "/connect", [&context, provider](const httplib::Request &req, httplib::Response &res) {
            connect(context, *provider, req, res);
        });
        server.Get(base + "/callback", [&context, provider](const httplib::Request &req, httplib::Response &res) {
            callback(context, *provider, req, res);
        });
    }
    server.Get("/api/polar/exercises", route(context, polarExercises));
}

} // namespace tws
