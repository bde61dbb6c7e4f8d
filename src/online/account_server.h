#pragma once

#include "core/json.h"
#include "net/http_client.h"

#include <QString>

#include <qcorotask.h>

#include <chrono>
#include <optional>

namespace tw {

// A reply of the account server: the status and the body as a JSON object (an empty
// body, or JSON that is no object, is an empty object).
struct ServerReply {
    int status = 0;
    Json body = Json::object();
};

// A reply, or why there is none: unreachable, or anything else (time-out, a body that is
// not JSON or not UTF-8).
struct ServerOutcome {
    std::optional<ServerReply> reply;
    HttpFailure failure = HttpFailure::other;
};

struct ServerCall {
    QByteArray method = "GET";
    QString path;
    std::optional<QString> token; // sent as "Authorization: Bearer …"
    std::optional<Json> body;     // sent as JSON with charset UTF-8
    bool carriesPassword = false; // like a token, never sent where others can read it
    std::chrono::milliseconds replyTimeout{12000};
    QByteArray userAgent;         // empty: the application's own
};

// One request to serverUrl + path with a fresh client: 8 s to connect, the call's reply
// limit. Redirects are not followed: a redirect is a reply like any other. A token or a
// password goes only over https, or plain http to this machine; anywhere else the call
// fails without being sent.
QCoro::Task<ServerOutcome> callServer(QString serverUrl, ServerCall call);

} // namespace tw
