/*
 * Adds up the distances of matching activities in one pass over the list, whose order does not
 * matter; no match gives 0.
 */
#include "gear/gear_wear.h"

namespace tw {

double kmSinceReset(const WearPoint &point, const QString &sport, const QList<ImportedActivity> &activities) {
    double km = 0.0;
    for (const ImportedActivity &activity : activities) {
        if (activity.sport == sport && activity.startedAt.toMSecsSinceEpoch() > point.reset)
            km += activity.km;
    }
    return km;
}

} // namespace tw
