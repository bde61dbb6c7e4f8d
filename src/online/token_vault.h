#pragma once

#include "core/observable.h"

#include <QString>

#include <qcorotask.h>

#include <optional>

namespace tw {

class AppState;

// Keeps the account token in the system's credential store instead of state.json, one
// entry per account server, so a token is only ever offered to the server that issued it.
// Where no store answers, the token lasts for the running session only.
class TokenVault {
public:
    // The token kept for this server from an earlier run, if any.
    static QCoro::Task<std::optional<QString>> load(QString serverUrl);

    // From now on every change of authToken is written to (or removed from) the entry of
    // the current server. A token an older version left in state.json moves there first.
    void keep(AppState &state);

private:
    Subscription subscription_;
};

} // namespace tw
