#pragma once

#include "core/records/gear_item.h"
#include "core/records/imported_activity.h"

#include <QList>
#include <QString>

namespace tw {

// Kilometres of the activities of exactly this sport key that started after the
// point's last reset (same millisecond excluded). Computed afresh on every call.
double kmSinceReset(const WearPoint &point, const QString &sport, const QList<ImportedActivity> &activities);

} // namespace tw
