/*
 * Sends one request to the account server and turns whatever comes back into a reply or a failure.
 * callServer checks the address before any secret is attached, builds headers and payload from the
 * ServerCall, and awaits the HTTP client. decodeBody then makes the body an object, so callers can
 * look up members without checking its kind first.
 */
#include "online/account_server.h"

#include "net/private_channel.h"
#include "net/user_agent.h"

#include <QStringDecoder>

namespace tw {

namespace {

// Text that is not UTF-8 or not JSON fails the call; anything else becomes an object.
std::optional<Json> decodeBody(const QByteArray &bytes) {
    // An empty body is a valid reply without members, so it must not reach the parser, which would
    // reject it.
    if (bytes.trimmed().isEmpty())
        return Json::object();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    Json parsed = parseJson(toStd(text));
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed.is_object() ? parsed : Json::object();
}

} // namespace

QCoro::Task<ServerOutcome> callServer(QString serverUrl, ServerCall call) {
    const QUrl url(serverUrl + call.path);
    // Tested before the headers exist: the default outcome returned here has no reply and the
    // failure "other". A call with neither token nor password passes on any address.
    if ((call.token || call.carriesPassword) && !isPrivateChannel(url))
        co_return ServerOutcome{};
    HttpOptions options;
    options.followRedirects = false;
    options.replyTimeout = call.replyTimeout;
    options.headers.append({"User-Agent", call.userAgent.isEmpty() ? QByteArray(userAgent) : call.userAgent});
    if (call.token)
        options.headers.append({"Authorization", "Bearer " + call.token->toUtf8()});
    QByteArray payload;
    QByteArray contentType;
    if (call.body) {
        payload = QByteArray::fromStdString(dumpCompact(*call.body));
        contentType = "application/json; charset=utf-8";
    }
    const HttpOutcome outcome =
        co_await httpSend(call.method, url, std::move(payload), std::move(contentType), options);
    ServerOutcome result;
    // Means something only while reply is absent; an HTTP error status such as 404 still arrives
    // as a reply.
    result.failure = outcome.failure;
    if (outcome.response) {
        if (auto body = decodeBody(outcome.response->body))
            result.reply = ServerReply{outcome.response->status, std::move(*body)};
        else
            result.failure = HttpFailure::other;
    }
    co_return result;
}

} // namespace tw
