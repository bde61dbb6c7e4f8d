/*
 * Holds the table of wear presets and builds new gear items from it. newGearItem picks the point
 * names by sport and chain care, and pointFor looks up each name's interval in the table and adds
 * a fresh id. The name constants serve both the table and the selection, so the lookup by text
 * finds its entry.
 */
#include "gear/gear_presets.h"

#include "gear/gear_id.h"

namespace tw {

namespace {

const QString chainOil = QStringLiteral("Kette ölen");
const QString chainWax = QStringLiteral("Kette wachsen");
const QString chainSwap = QStringLiteral("Kette tauschen");
const QString cassette = QStringLiteral("Ritzel/Kassette");
const QString rearTyre = QStringLiteral("Reifen hinten");
const QString shoes = QStringLiteral("Laufschuhe wechseln");

WearPoint pointFor(const QString &name, qint64 nowMs) {
    for (const WearPreset &preset : wearPresets())
        if (preset.name == name)
            return {newGearId(), name, preset.intervalKm, nowMs};
    // A name that is not in the table gets the default interval of WearPoint.
    return {newGearId(), name, WearPoint{}.interval, nowMs};
}

} // namespace

const QList<WearPreset> &wearPresets() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<WearPreset> presets{{chainOil, 250},
                                           {chainWax, 400},
                                           {chainSwap, 3000},
                                           {cassette, 8000},
                                           {rearTyre, 4000},
                                           {QStringLiteral("Reifen vorn"), 8000},
                                           {QStringLiteral("Bremsbeläge"), 5000},
                                           {shoes, 700}};
    return presets;
}

// Any sport other than "rad" gets the single shoe point, and chain is then ignored. A waxed bike
// starts with intervals of 400, 3000, 8000 and 4000 km.
GearItem newGearItem(const QString &name, const QString &sport, ChainCare chain, qint64 nowMs) {
    GearItem item{newGearId(), name, sport, {}};
    if (sport == QStringLiteral("rad")) {
        for (const QString &point : {chain == ChainCare::waxed ? chainWax : chainOil, chainSwap, cassette, rearTyre})
            item.points.append(pointFor(point, nowMs));
    } else {
        item.points.append(pointFor(shoes, nowMs));
    }
    return item;
}

} // namespace tw
