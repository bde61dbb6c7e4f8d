#include "online/account.h"

#include "core/app_state.h"
#include "online/account_server.h"
#include "online/profile_sync.h"
#include "online/service_request.h"

#include <QPointer>

#include <variant>

namespace tw {

namespace {

// Messages stay out of the coroutine bodies: GCC 12 miscompiles string literals there.
const QString noServer = QStringLiteral("Kein Server konfiguriert — lokaler Modus.");
const QString unreachable = QStringLiteral("Server nicht erreichbar — Internetverbindung prüfen.");
const QString wrongCredentials = QStringLiteral("E-Mail oder Passwort stimmt nicht.");
const QString loginStatus = QStringLiteral("Anmeldung fehlgeschlagen (Server: %1).");
const QString loginLater = QStringLiteral("Anmeldung fehlgeschlagen — bitte später erneut versuchen.");
const QString shortPassword = QStringLiteral("Passwort: mindestens 8 Zeichen.");
const QString badEmail = QStringLiteral("Bitte eine gültige E-Mail-Adresse eingeben.");
const QString emailTaken = QStringLiteral("Diese E-Mail ist bereits registriert — melde dich an.");
const QString registerStatus = QStringLiteral("Registrierung fehlgeschlagen (Server: %1).");
const QString registerLater = QStringLiteral("Registrierung fehlgeschlagen — bitte später erneut versuchen.");
const QString noAccount = QStringLiteral("Kein Konto angemeldet.");
const QString deleteStatus = QStringLiteral("Löschen fehlgeschlagen (%1).");
const QString deleteRetry = QStringLiteral("Löschen fehlgeschlagen — bitte später erneut versuchen.");
const QString connectStatus = QStringLiteral("Verbinden fehlgeschlagen (Server: %1).");
const QString connectLater = QStringLiteral("Verbinden fehlgeschlagen — bitte später erneut versuchen.");
const QString sessionEnded = QStringLiteral("Abgemeldet — die Sitzung ist abgelaufen. Bitte neu anmelden.");
const QString loginPath = QStringLiteral("/api/login");
const QString registerPath = QStringLiteral("/api/register");
const QString mePath = QStringLiteral("/api/me");
const QString syncPath = QStringLiteral("/api/sync");
const QString accountPath = QStringLiteral("/api/account");
const QString ticketPath = QStringLiteral("/api/connect-ticket");
const QString logoutPath = QStringLiteral("/api/logout");
const QString connectPage = QStringLiteral("/%1/connect?token=%2");

QString normalisedEmail(const QString &email) { return email.trimmed().toLower(); }

ServerCall post(const QString &path, Json body, std::optional<QString> token = std::nullopt) {
    ServerCall call;
    call.method = "POST";
    call.path = path;
    call.body = std::move(body);
    call.token = std::move(token);
    return call;
}

ServerCall withPassword(ServerCall call) {
    call.carriesPassword = true;
    return call;
}

ServerCall get(const QString &path, const QString &token) {
    ServerCall call;
    call.path = path;
    call.token = token;
    return call;
}

// How login and registration read their replies.
struct TokenTexts {
    int refusedStatus;     // 401 for a login, 409 for a registration
    const QString &refused;
    const QString &status; // "… (Server: %1)."
    const QString &later;
};

// The token of a 200 reply, or the message for the athlete (index 1).
std::variant<QString, QString> tokenOrMessage(const ServerOutcome &outcome, const TokenTexts &texts) {
    const auto message = [](const QString &text) { return std::variant<QString, QString>(std::in_place_index<1>, text); };
    if (!outcome.reply)
        return message(outcome.failure == HttpFailure::unreachable ? unreachable : texts.later);
    const ServerReply &reply = *outcome.reply;
    if (reply.status == texts.refusedStatus)
        return message(texts.refused);
    const auto token = reply.body.find("token");
    if (reply.status != 200 || token == reply.body.end() || token->is_null())
        return message(texts.status.arg(reply.status));
    if (!token->is_string())
        return message(texts.later);
    return std::variant<QString, QString>(std::in_place_index<0>, toQt(token->get<std::string>()));
}

QString failureText(HttpFailure failure, const QString &later) {
    return failure == HttpFailure::unreachable ? unreachable : later;
}

// Fire and forget: the session ends here whatever the server says, or whether it answers.
QCoro::Task<> revokeOnServer(QString serverUrl, ServerCall call) { co_await callServer(serverUrl, std::move(call)); }

} // namespace

Account::Account(AppState &state, QObject *parent) : QObject(parent), state_(state) {
    pushTimer_.setSingleShot(true);
    pushTimer_.setInterval(pushDelayMs);
    connect(&pushTimer_, &QTimer::timeout, this, [this] { push(); });
}

bool Account::loggedIn() const { return state_.authToken.get().has_value(); }

bool Account::available() const { return !state_.serverUrl.get().isEmpty(); }

QCoro::Task<std::optional<QString>> Account::login(QString email, QString password) {
    if (!available())
        co_return noServer;
    QPointer<Account> self(this);
    const QString address = normalisedEmail(email);
    Json body = Json::object();
    body["email"] = toStd(address);
    body["password"] = toStd(password);
    const ServerOutcome outcome = co_await callServer(state_.serverUrl.get(), withPassword(post(loginPath, std::move(body))));
    if (!self)
        co_return std::nullopt;
    const auto token = tokenOrMessage(outcome, {401, wrongCredentials, loginStatus, loginLater});
    if (token.index() == 1)
        co_return std::get<1>(token);
    signIn(std::get<0>(token), address);
    const auto name = outcome.reply->body.find("name");
    const bool noLocalName = !state_.userName.get() || state_.userName.get()->isEmpty();
    if (name != outcome.reply->body.end() && name->is_string() && !name->get<std::string>().empty() && noLocalName)
        state_.userName.set(toQt(name->get<std::string>()));
    co_await refreshStatus();
    if (self)
        co_await pullProfile();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> Account::registerAccount(QString email, QString name, QString password) {
    if (!available())
        co_return noServer;
    if (password.size() < 8)
        co_return shortPassword;
    if (!email.contains(QLatin1Char('@')) || !email.contains(QLatin1Char('.')))
        co_return badEmail;
    QPointer<Account> self(this);
    const QString address = normalisedEmail(email);
    Json body = Json::object();
    body["name"] = toStd(name.trimmed());
    body["email"] = toStd(address);
    body["password"] = toStd(password);
    const ServerOutcome outcome = co_await callServer(state_.serverUrl.get(), withPassword(post(registerPath, std::move(body))));
    if (!self)
        co_return std::nullopt;
    const auto token = tokenOrMessage(outcome, {409, emailTaken, registerStatus, registerLater});
    if (token.index() == 1)
        co_return std::get<1>(token);
    signIn(std::get<0>(token), address);
    // The new account starts with what this device already holds.
    state_.profilePushPending.set(true);
    co_await push();
    co_return std::nullopt;
}

void Account::signIn(const QString &token, const QString &email) {
    state_.authToken.set(token);
    state_.accountEmail.set(email);
}

QCoro::Task<> Account::refreshStatus() {
    const auto token = state_.authToken.get();
    if (!available() || !token)
        co_return;
    QPointer<Account> self(this);
    const ServerOutcome outcome = co_await callServer(state_.serverUrl.get(), get(mePath, *token));
    if (!self || !outcome.reply)
        co_return;
    if (outcome.reply->status == 401) {
        endSession(); // the server has ended it already
    } else if (outcome.reply->status == 200) {
        const Json &body = outcome.reply->body;
        state_.stravaConnected.set(body.value("stravaConnected", Json()) == Json(true));
        state_.polarConnected.set(body.value("polarConnected", Json()) == Json(true));
    }
}

QCoro::Task<> Account::pullProfile() {
    const auto token = state_.authToken.get();
    if (!available() || !token)
        co_return;
    QPointer<Account> self(this);
    const ServerOutcome outcome = co_await callServer(state_.serverUrl.get(), get(syncPath, *token));
    if (!self || !outcome.reply || outcome.reply->status != 200)
        co_return;
    const auto sync = outcome.reply->body.find("sync");
    if (sync != outcome.reply->body.end() && sync->is_object())
        applyProfileSync(state_, *sync);
}

QCoro::Task<std::optional<QString>> Account::deleteAccount() {
    const auto token = state_.authToken.get();
    if (!available() || !token)
        co_return noAccount;
    QPointer<Account> self(this);
    ServerCall call = get(accountPath, *token);
    call.method = "DELETE";
    const ServerOutcome outcome = co_await callServer(state_.serverUrl.get(), std::move(call));
    if (!self)
        co_return std::nullopt;
    if (!outcome.reply)
        co_return failureText(outcome.failure, deleteRetry);
    if (outcome.reply->status != 200)
        co_return deleteStatus.arg(outcome.reply->status);
    endSession();
    co_return std::nullopt;
}

void Account::logout() {
    const auto token = state_.authToken.get();
    if (available() && token)
        revokeOnServer(state_.serverUrl.get(), post(logoutPath, Json::object(), *token));
    endSession();
}

void Account::endSession() {
    pushTimer_.stop();
    state_.profilePushPending.set(false);
    state_.authToken.set(std::nullopt);
    state_.accountEmail.set(std::nullopt);
    state_.stravaConnected.set(false);
    state_.polarConnected.set(false);
}

void Account::schedulePush() {
    if (!available() || !loggedIn())
        return;
    ++changes_;
    state_.profilePushPending.set(true);
    pushTimer_.start(); // a running wait starts over
}

void Account::retryPendingPush() {
    if (state_.profilePushPending.get() && !pushTimer_.isActive())
        push();
}

QCoro::Task<> Account::push() {
    const auto token = state_.authToken.get();
    if (!available() || !token)
        co_return;
    QPointer<Account> self(this);
    const quint64 carried = changes_;
    const ServerOutcome outcome =
        co_await callServer(state_.serverUrl.get(), post(syncPath, profileSyncBlob(state_), *token));
    if (!self)
        co_return;
    const bool confirmed = outcome.reply && outcome.reply->status == 200 && state_.authToken.get() == token;
    // A failed push keeps the mark; a change made meanwhile still needs its own push.
    if (confirmed && changes_ == carried)
        state_.profilePushPending.set(false);
    Q_EMIT pushFinished(confirmed);
}

QCoro::Task<ConnectTarget> Account::connectUrl(QString provider) {
    const auto token = state_.authToken.get();
    if (!available() || !token)
        co_return ConnectTarget{std::nullopt, noAccount};
    QPointer<Account> self(this);
    const QString server = state_.serverUrl.get();
    const ServerOutcome outcome = co_await callServer(server, post(ticketPath, Json::object(), *token));
    if (!self)
        co_return ConnectTarget{std::nullopt, noAccount};
    if (!outcome.reply)
        co_return ConnectTarget{std::nullopt, failureText(outcome.failure, connectLater)};
    if (outcome.reply->status == 401) {
        endSession(); // the server has ended it already
        co_return ConnectTarget{std::nullopt, sessionEnded};
    }
    if (outcome.reply->status != 200)
        co_return ConnectTarget{std::nullopt, connectStatus.arg(outcome.reply->status)};
    const auto ticket = outcome.reply->body.find("ticket");
    if (ticket == outcome.reply->body.end() || !ticket->is_string())
        co_return ConnectTarget{std::nullopt, connectLater};
    co_return ConnectTarget{server + connectPage.arg(provider, uriComponent(toQt(ticket->get<std::string>()))), {}};
}

} // namespace tw
