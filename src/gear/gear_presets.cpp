/*
 * Builds new gear items with their first wear points from two fixed preset lists. newGearItem
 * picks task names by sport and chain care, and pointFor looks up each name's interval in
 * wearPresets.
 */
#include "gear/gear_presets.h"

#include "gear/gear_id.h"

namespace tw {

namespace {

// Shared by the preset lists and newGearItem because pointFor matches by exact text; a differing
// spelling would lose the preset's interval.
const QString chainOil = QStringLiteral("Kette ölen");
const QString chainWax = QStringLiteral("Kette wachsen");
const QString chainSwap = QStringLiteral("Kette tauschen");
const QString cassette = QStringLiteral("Ritzel/Kassette");
const QString rearTyre = QStringLiteral("Reifen hinten");
const QString shoes = QStringLiteral("Laufschuhe wechseln");

WearPoint pointFor(const QString &sport, const QString &name, qint64 nowMs) {
    for (const WearPreset &preset : wearPresets(sport))
        if (preset.name == name)
            return {newGearId(), name, preset.intervalKm, nowMs};
    // A name without a preset still gets a point, with the record's default interval.
    return {newGearId(), name, WearPoint{}.interval, nowMs};
}

} // namespace

const QList<WearPreset> &wearPresets(const QString &sport) {
    static const QList<WearPreset> bike{{chainOil, 250},
                                        {chainWax, 400},
                                        {chainSwap, 3000},
                                        {cassette, 8000},
                                        {rearTyre, 4000},
                                        {QStringLiteral("Reifen vorn"), 8000},
                                        {QStringLiteral("Bremsbeläge"), 5000}};
    static const QList<WearPreset> running{{shoes, 700}};
    // Any key but exactly "rad" gets the shoe list; newGearItem branches on the same test, so
    // change both together.
    return sport == QStringLiteral("rad") ? bike : running;
}

GearItem newGearItem(const QString &name, const QString &sport, ChainCare chain, qint64 nowMs) {
    GearItem item{newGearId(), name, sport, {}};
    if (sport == QStringLiteral("rad")) {
        // Waxed gives 400, 3000, 8000 and 4000 km; oiled starts with 250 instead.
        for (const QString &point : {chain == ChainCare::waxed ? chainWax : chainOil, chainSwap, cassette, rearTyre})
            item.points.append(pointFor(sport, point, nowMs));
    } else {
        item.points.append(pointFor(sport, shoes, nowMs));
    }
    return item;
}

} // namespace tw
