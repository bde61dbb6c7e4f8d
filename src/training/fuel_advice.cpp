/*
 * Builds the advice for before, during and after a workout from its hardness, its length and the
 * products at home. The overload for a planned day only derives hardness and minutes and hands
 * them to the general one, so both follow the same rules.
 */
#include "training/fuel_advice.h"

#include "training/day_decisions.h"

namespace tw {

namespace {

// Below this a workout needs nothing but water.
constexpr int fuelledFromMinutes = 75;

// The match is exact, including case, so the names asked for here have to be spelled as in
// supplementProducts.
bool has(const QStringList &stock, const char *product) { return stock.contains(QString::fromUtf8(product)); }

// The first rule that fits wins: length, then the powder mix, then gels. The mix needs both
// powders; with only one of them the advice goes on to gels. At 74 min it is water, at 75 min the
// stock starts to matter.
QString duringAdvice(bool onBike, const QStringList &stock, int minutes) {
    if (minutes < fuelledFromMinutes)
        return QStringLiteral("Nur Wasser — Einheit unter 75 min");
    if (has(stock, "Maltodextrin") && has(stock, "Fructose")) {
        if (onBike)
            return QStringLiteral("750 ml Mix: 60 g Malto + 30 g Fructose (2 Flaschen bei > 2 h)");
        QString mix = QStringLiteral("Softflask-Mix: 40 g Malto + 20 g Fructose");
        if (has(stock, "Elektrolyte / Salztabletten"))
            mix += QStringLiteral(" + 1 Salztablette");
        return mix;
    }
    if (has(stock, "Gels"))
        return QStringLiteral("1 Gel alle 30 min — einfachste Lösung, aber teurer als Pulver");
    return QStringLiteral("Vorrat leer: günstigste Lösung wäre Malto + Fructose als Rohpulver (~3 €/kg) — im "
                          "Ausrüstung-Tab unter Vorrat anhaken, sobald besorgt");
}

QString afterAdvice(const QStringList &stock) {
    if (!has(stock, "Proteinpulver"))
        return QStringLiteral("Proteinreiche Mahlzeit (30 g) — z. B. Quark mit Obst");
    QString advice = QStringLiteral("30 g Protein innerhalb der ersten Stunde");
    if (has(stock, "Creatin"))
        advice += QStringLiteral(" · 5 g Creatin (täglich)");
    return advice;
}

} // namespace

const QStringList &supplementProducts() {
    static const QStringList products{QStringLiteral("Maltodextrin"), QStringLiteral("Fructose"),
                                      QStringLiteral("Proteinpulver"), QStringLiteral("Creatin"),
                                      QStringLiteral("Elektrolyte / Salztabletten"), QStringLiteral("Koffein"),
                                      QStringLiteral("Gels"), QStringLiteral("Riegel")};
    return products;
}

FuelAdvice fuelAdvice(bool onBike, const QStringList &stock, bool hard, int minutes) {
    return {hard ? QStringLiteral("60 g Kohlenhydrate, 2 h davor")
                 : QStringLiteral("Normale Mahlzeit reicht — Einheit ist locker"),
            duringAdvice(onBike, stock, minutes), afterAdvice(stock)};
}

// The minutes come from the day's detail, so a 90 min workout cut to its 45 min short version gets
// water only.
FuelAdvice fuelAdvice(bool onBike, const QStringList &stock, const PlannedDay &day) {
    const bool hard = day.type == WorkoutType::quality || day.type == WorkoutType::brick;
    return fuelAdvice(onBike, stock, hard, plannedMinutes(day));
}

} // namespace tw
