#pragma once

#include "core/json.h"

namespace tw {

class AppState;

// The profile as the account server keeps it: sixteen members in a fixed order, the sets
// as sorted arrays.
Json profileSyncBlob(const AppState &state);

// Takes the server's copy member by member; a missing member or one of the wrong type
// changes nothing, so the server can set values but never clear them.
void applyProfileSync(AppState &state, const Json &blob);

} // namespace tw
