#pragma once

namespace tw {

class AppState;

// Writes userGear to the store key "userGear" (the JSON list as text), then hands
// observers a fresh list with the same items, so changes made in place show too.
void saveGear(AppState &state);

// Fills userGear from the store once at start. A stored text that is no JSON list
// of valid items is left alone and userGear stays as it was.
void restoreGear(AppState &state);

} // namespace tw
