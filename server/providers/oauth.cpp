/*
 * Carries out the provider side of the OAuth authorisation code flow. authorizeAddress builds the
 * page the browser is sent to; exchangeCode later posts the returned code to the token endpoint
 * and reads the grant from the JSON reply. Polar gets the client's credentials in a Basic header
 * and needs the user registered before the grant counts, while any other provider name takes the
 * Strava form in the exchange. Nothing is stored here, so keeping the grant is up to the caller.
 */
#include "providers/oauth.h"

#include "http/request_bodies.h"
#include "providers/provider_http.h"

#include <QDateTime>
#include <QUrl>
#include <QUrlQuery>

namespace tws {

namespace {

// Numbers come back as their JSON text, so 123 and "123" both give "123". An absent member, null
// or another type gives an empty string.
std::string memberText(const Json &body, const char *key) {
    const auto found = body.find(key);
    if (found == body.end())
        return {};
    if (found->is_string())
        return found->get<std::string>();
    return found->is_number() ? found->dump() : std::string();
}

// Registers the user under a member id made from the account number: account 42 becomes
// "tidewren-42", so connecting the same account again sends the same id.
bool registerPolarUser(const ProviderConfig &config, const std::string &accessToken, qint64 accountId) {
    std::string path;
    auto client = providerClient(config.apiUrl + QStringLiteral("/v3/users"), path);
    const Json member{{"member-id", "tidewren-" + std::to_string(accountId)}};
    const auto reply = client->Post(path.c_str(), {{"Authorization", "Bearer " + accessToken}, {"Accept", "application/json"}},
                                    member.dump(), "application/json");
    // 409: the user was registered by an earlier connection.
    return reply && (reply->status == 200 || reply->status == 409);
}

} // namespace

std::string authorizeAddress(const QString &provider, const ProviderConfig &config, const std::string &state,
                             const std::string &redirectUri) {
    QUrl url(config.authorizeUrl);
    // Starts from the query already in the configured address, so parameters set there are kept.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("client_id"), config.clientId);
    query.addQueryItem(QStringLiteral("redirect_uri"), QString::fromStdString(redirectUri));
    // The provider hands the state back unchanged with the code, which lets the callback be
    // matched to this request.
    query.addQueryItem(QStringLiteral("state"), QString::fromStdString(state));
    if (provider == QStringLiteral("strava")) {
        query.addQueryItem(QStringLiteral("approval_prompt"), QStringLiteral("auto"));
        query.addQueryItem(QStringLiteral("scope"), QStringLiteral("read,activity:read"));
    }
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded).toStdString();
}

std::optional<TokenGrant> exchangeCode(const QString &provider, const ProviderConfig &config, const std::string &code,
                                       const std::string &redirectUri, qint64 accountId) {
    std::string path;
    // This call fills path, so it has to come before the Post that uses it.
    auto client = providerClient(config.tokenUrl, path);
    const std::string id = config.clientId.toStdString();
    const std::string secret = config.clientSecret.toStdString();
    httplib::Headers headers{{"Accept", "application/json"}};
    std::string form;
    if (provider == QStringLiteral("polar")) {
        client->set_basic_auth(id.c_str(), secret.c_str());
        // The redirect address takes part in the exchange and has to equal the one given to
        // authorizeAddress, or the provider refuses the code.
        form = formBody({{"grant_type", "authorization_code"}, {"code", code}, {"redirect_uri", redirectUri}});
    } else {
        form = formBody({{"client_id", id}, {"client_secret", secret}, {"code", code}, {"grant_type", "authorization_code"}});
    }
    const auto reply = client->Post(path.c_str(), headers, form, "application/x-www-form-urlencoded");
    // reply tests false when no answer came at all, so it is checked before its status is read.
    if (!reply || reply->status != 200)
        return std::nullopt;
    const auto body = jsonObject(reply->body);
    if (!body)
        return std::nullopt;
    TokenGrant grant{memberText(*body, "access_token"), memberText(*body, "refresh_token"), {}, 0};
    // A 200 without an access token counts as a failure, but a missing refresh token passes as an
    // empty string.
    if (grant.accessToken.empty())
        return std::nullopt;
    if (provider == QStringLiteral("polar")) {
        grant.providerUser = memberText(*body, "x_user_id");
        // Needs the new access token, so it follows the exchange. If it fails, the tokens just
        // received are dropped and the connection counts as failed.
        if (!registerPolarUser(config, grant.accessToken, accountId))
            return std::nullopt;
    } else {
        // The user id sits in a nested object; without it providerUser stays empty and the grant
        // is still returned.
        if (const auto athlete = body->find("athlete"); athlete != body->end() && athlete->is_object())
            grant.providerUser = memberText(*athlete, "id");
        // The reply counts in seconds and the grant in milliseconds: 1000 becomes 1000000. Without
        // a number the value stays 0, which means no expiry.
        if (const auto expires = body->find("expires_at"); expires != body->end() && expires->is_number())
            grant.expiresAtMs = expires->get<qint64>() * 1000;
    }
    return grant;
}

} // namespace tws
