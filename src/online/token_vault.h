#pragma once

#include "core/observable.h"

#include <QString>

#include <qcorotask.h>

#include <optional>

namespace tw {

class AppState;

// Keeps the account token in the system's credential store instead of state.json. Where
// no store answers, the token lasts for the running session only.
class TokenVault {
public:
    // The token kept from an earlier run, if any.
    static QCoro::Task<std::optional<QString>> load();

    // From now on every change of authToken is written to (or removed from) the store.
    // A token an older version left in state.json moves into the store first.
    void keep(AppState &state);

private:
    Subscription subscription_;
};

} // namespace tw
