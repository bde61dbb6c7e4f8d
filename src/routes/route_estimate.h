#pragma once

#include "core/records/imported_route.h"

#include <QString>

namespace tw {

// The route's length at a fixed speed for the sport ("Laufen" or anything else), as "1:05 h".
QString estimateFor(const ImportedRoute &route, const QString &sport);

} // namespace tw
