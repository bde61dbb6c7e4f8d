/*
 * Turns a route's distance, ascent and estimated duration, plus any supply points found along it,
 * into one paragraph of German advice. analyzeRoute works out the figures once and hands them to
 * the sentence helpers, so the sentences agree on the same duration and the same sport. Time,
 * terrain and fuelling are covered for every route; supply and refill sentences follow only when
 * the supply points allow them. The helpers keep no state.
 */
#include "routes/route_analysis.h"

#include "core/german_count.h"
#include "core/german_number.h"
#include "core/whole_number.h"
#include "routes/duration_text.h"
#include "routes/route_estimate.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tw {

namespace {

// From this many hours on, carbohydrates and a refill stop matter.
constexpr double longHours = 2.2;

// The unit is chosen after rounding: 0.995 h is 59.7 minutes, which rounds up to a full hour and
// so reads as "1:00 h", not "60 min".
QString durationText(double hours) {
    const HoursMinutes time = hoursAndMinutes(hours);
    return time.hours < 1 ? QString::number(time.minutes) + u" min"_s : clockText(time);
}

QString kmText(double km) { return germanNumber(km, 1); }

QString wholeNumber(double value) { return QString::number(roundedWhole(value)); }

QString timeSentence(bool cycling, double km, double hours) {
    if (cycling)
        return u"Mit dem Rad brauchst du für die "_s + kmText(km) + u" km realistisch etwa "_s + durationText(hours) +
               u"."_s;
    return u"Laufend bist du auf den "_s + kmText(km) + u" km etwa "_s + durationText(hours) + u" unterwegs."_s;
}

// Grades by metres climbed per km: below 4 is flat, 10 and above is hilly, and the rest is
// rolling, so 300 m over 40 km (7.5) counts as rolling. The verb follows the rounded count, so
// exactly 1 takes the singular.
QString terrainSentence(bool cycling, double ascent, double metresPerKm) {
    const qint64 count = roundedWhole(ascent);
    const QString metres = QString::number(count);
    const QString are = count == 1 ? u"ist"_s : u"sind"_s;
    if (metresPerKm < 4)
        return u"Mit "_s + counted(count, u"Höhenmeter"_s, u"Höhenmetern"_s) +
               u" ist die Strecke flach — gut für gleichmäßiges Tempo und Zone-2-Arbeit."_s;
    if (metresPerKm >= 10)
        return metres + u" Höhenmeter auf dieser Distanz "_s + are + u" ordentlich bergig — "_s +
               (cycling ? u"kleine Übersetzung nutzen und die Abfahrten zum Essen verwenden"_s
                        : u"plane Gehpausen an den steilsten Rampen bewusst ein"_s) +
               u"."_s;
    return metres + u" Höhenmeter "_s + are + u" spürbar wellig: "_s +
           (cycling ? u"Anstiege sitzend mit ruhiger Trittfrequenz fahren"_s
                    : u"am Berg Tempo rausnehmen, oben nicht sofort drücken"_s) +
           u" — die Herzfrequenz dankt es."_s;
}

// Three bands: under 1.1 h water is enough, from 2.2 h the full fuelling advice applies, and
// anything between gets the moderate amounts.
QString fuellingSentence(bool cycling, double hours) {
    if (hours < 1.1)
        return u"Unter einer guten Stunde reicht Wasser — keine Kohlenhydrate nötig."_s;
    if (hours >= longHours)
        return u"Ab dieser Dauer zählt Verpflegung: 60–90 g Kohlenhydrate pro Stunde (Malto + Fructose), dazu je "
               u"nach Wetter 0,5–0,8 l Flüssigkeit pro Stunde — nicht erst trinken, wenn der Durst kommt."_s;
    return u"Nimm "_s + (cycling ? u"eine große Flasche"_s : u"etwas zu trinken"_s) +
           u" mit und rechne mit rund 40–60 g Kohlenhydraten pro Stunde (z. B. Malto im Getränk oder ein Gel je "
           u"30–40 min)."_s;
}

// Keeps the order of the list, which firstThree relies on to name the earliest points of a list
// sorted by km.
QList<double> kmsOfKind(const QList<RoutePoi> &pois, QStringView kind) {
    QList<double> kms;
    for (const RoutePoi &poi : pois) {
        if (poi.kind == kind)
            kms.append(poi.km);
    }
    return kms;
}

QString firstThree(const QList<double> &kms) {
    QStringList places;
    // first(n) must not ask for more entries than the list holds, hence the cap for one or two
    // places.
    for (const double km : kms.first(std::min<qsizetype>(3, kms.size())))
        places.append(u"km "_s + wholeNumber(km));
    return places.join(u", "_s);
}

// Saying that nothing is on the map needs both lists empty; if only one is, its part is simply
// left out.
QString supplySentence(const QList<double> &water, const QList<double> &shops) {
    if (water.isEmpty() && shops.isEmpty())
        return u"Entlang der Route sind in OpenStreetMap keine Trinkstellen oder Supermärkte eingetragen — nimm "
               u"genug mit oder plane einen Abstecher."_s;
    QStringList parts;
    if (!water.isEmpty())
        parts.append(u"Trinkwasser bei "_s + firstThree(water));
    if (!shops.isEmpty())
        parts.append(u"Einkaufen bei "_s + firstThree(shops));
    return u"Nachschub unterwegs: "_s + parts.join(u" · "_s) + u"."_s;
}

// The water point nearest to the given km; on a tie the later one.
double nearestKm(const QList<double> &kms, double target) {
    // Needs at least one entry; analyzeRoute calls this only when water is not empty.
    double best = kms.first();
    for (const double km : kms) {
        // With points at km 15 and 25 and a target of 20, both are 5 km away and the "or equal"
        // moves the choice on to 25.
        if (std::abs(km - target) <= std::abs(best - target))
            best = km;
    }
    return best;
}

} // namespace

QString analyzeRoute(const ImportedRoute &route, const QString &sport, const std::optional<QList<RoutePoi>> &pois) {
    // Every sport other than "Rad" gets the running texts and the running estimate.
    const bool cycling = sport == QLatin1String("Rad");
    const double km = route.km;
    // A route of zero length counts as flat instead of dividing by zero.
    const double metresPerKm = km > 0 ? route.ascent / km : 0.0;
    const double hours = routeHours(route, cycling);
    const QList<double> water = pois ? kmsOfKind(*pois, u"water") : QList<double>();
    const QList<double> shops = pois ? kmsOfKind(*pois, u"shop") : QList<double>();

    QStringList sentences{timeSentence(cycling, km, hours), terrainSentence(cycling, route.ascent, metresPerKm),
                          fuellingSentence(cycling, hours)};
    // Absent points differ from an empty list: absent leaves the supply sentence out, while an
    // empty list states that none are mapped.
    if (pois)
        sentences.append(supplySentence(water, shops));
    // The stop suggested is the water nearest halfway: on 80 km with water at km 12, 35 and 60 the
    // target is 40, so km 35 is named.
    if (hours >= longHours && !water.isEmpty())
        sentences.append(u"Guter Nachfüllstopp: die Trinkstelle bei km "_s + wholeNumber(nearestKm(water, km / 2)) +
                         u"."_s);
    return sentences.join(u' ');
}

} // namespace tw
