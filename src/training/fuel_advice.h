#pragma once

#include "core/records/planned_day.h"

#include <QString>
#include <QStringList>

namespace tw {

// What to eat and drink around one workout: "Vorher", "Während", "Nachher".
struct FuelAdvice {
    QString before;
    QString during;
    QString after;

    bool operator==(const FuelAdvice &) const = default;
};

// The products an athlete can say they have at home, in the order they are offered.
const QStringList &supplementProducts();

// The advice for a planned day by its kind and planned minutes, on the bike or not, from the
// products the athlete has at home (supplementStock).
FuelAdvice fuelAdvice(bool onBike, const QStringList &stock, const PlannedDay &day);
// The same rules for an effort of any length: a hard one (a race too) takes carbohydrates before.
FuelAdvice fuelAdvice(bool onBike, const QStringList &stock, bool hard, int minutes);

} // namespace tw
