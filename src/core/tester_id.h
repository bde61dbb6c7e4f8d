#pragma once

#include <QString>

namespace tw {

// Eight characters from "abcdefghjkmnpqrstuvwxyz23456789", drawn by the system CSPRNG.
QString newTesterId();

} // namespace tw
