#pragma once

namespace tw {

// How the application names itself to the account server and to public services.
inline constexpr char userAgent[] = "TIDEWREN/0.9 (Testbetrieb)";

} // namespace tw
