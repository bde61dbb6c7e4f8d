/*
 * Turns a demo persona or computed pacing into race-day cards of German text rows. examplePlan
 * returns fixed text, while personalPlan formats the figures of a RacePacing and branches on
 * isMultisport into singleRunPlan or multisportPlan. Both build the cards in the order scenarios,
 * rules, fuelling, and print times through raceTime and racePace. The multisport plan reuses the
 * constants below for its bike, transition and fuelling text. The functions keep no state between
 * calls.
 */
#include "ui/screens/plan/racepacing_plans.h"

#include "core/german_number.h"
#include "ui/screens/progress/best_texts.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

// The captions are shared by the fixed and the computed cards, so both plans read alike. They must
// stay above the constants that copy them: within one source file, such objects are initialised
// from top to bottom.
const QString scenariosTitle = u"Zielzeit-Szenarien"_s;
const QString rulesTitle = u"Pacing-Regeln für dein Rennen"_s;
const QString fuelTitle = u"Verpflegungsplan"_s;

// This rule and the next appear in the duathlon example and in multisportPlan, so a change of
// wording shows in both.
const PlanRow exampleBikeRule{u"Rad"_s, u"Konstant bei 78–82 % FTP. Nicht im ersten Drittel verheizen."_s};
const PlanRow exampleTransitionRule{u"Wechsel"_s, u"Unter 90 Sekunden: Schuhe offen, Helm zuerst."_s};
const PlanCard exampleMultisportFuel{
    fuelTitle,
    {{u"Vorher"_s, u"Frühstück 3 h vor Start: 2 g/kg Kohlenhydrate. Koffein 45 min vorher."_s},
     {u"Rad"_s, u"750 ml Mix: 60 g Malto + 30 g Fructose — reicht für die 40 km."_s},
     {u"Lauf 2"_s, u"Nichts mehr nötig — unter 30 Minuten."_s}}};

// Fixed text throughout: nothing here is computed, so a changed time needs its pace changed by
// hand.
QList<PlanCard> duathlonExample() {
    return {{scenariosTitle,
             {{u"Sicher"_s, u"2:52 — Lauf 1 @ 5:10/km · Rad 185 W · Lauf 2 @ 5:25/km"_s},
              {u"Realistisch"_s, u"2:45 — Lauf 1 @ 4:58/km · Rad 195 W · Lauf 2 @ 5:12/km"_s},
              {u"Optimistisch"_s, u"2:39 — nur bei perfektem Tag und kühlem Wetter"_s}}},
            {rulesTitle,
             {{u"Lauf 1"_s,
               u"10–15 s/km langsamer als deine 10k-Solo-Pace. Gefühl: „Ich könnte schneller.“ Genau richtig."_s},
              exampleBikeRule,
              {u"Lauf 2"_s, u"Erste 2 min ruhig antreten — die Beine kommen wieder."_s},
              exampleTransitionRule}},
            exampleMultisportFuel};
}

// Times and paces belong together: 5:10/km is 310 s, and 310 × 42.195 gives about 13,080 s, the
// 3:38 of the first row. The top scenario is called "Optimistisch" here and "Ambitioniert" in the
// computed plans.
QList<PlanCard> marathonExample() {
    return {{scenariosTitle,
             {{u"Sicher"_s, u"3:38 — gleichmäßig @ 5:10/km, Puffer für km 32+"_s},
              {u"Realistisch"_s, u"3:29 — @ 4:57/km, leicht negativer Split"_s},
              {u"Optimistisch"_s, u"3:24 — nur bei perfektem Tag, Risiko ab km 30"_s}}},
            {rulesTitle,
             {{u"Start"_s, u"Erste 3 km bewusst 10 s/km zu langsam — der Puffer zahlt sich ab km 30 doppelt aus."_s},
              {u"Mitte"_s, u"In der Gruppe laufen, Rhythmus halten, an jeder zweiten Station trinken."_s},
              {u"Ab km 30"_s, u"Jetzt zählt der Kopf. Kilometer einzeln abhaken."_s}}},
            {fuelTitle,
             {{u"Vorher"_s, u"Carb-Loading ab 48 h: 10 g/kg pro Tag. Renntag: Frühstück 3 h vorher."_s},
              {u"Im Rennen"_s, u"60–80 g Kohlenhydrate pro Stunde: Gel ab km 8, dann alle 25 min."_s},
              {u"Warnung"_s, u"Nichts Neues am Renntag — jedes Gel vorher im Training getestet."_s}}}};
}

// A distance in kilometres with at most one decimal: "14,1", "5".
QString kmNumber(double metres) {
    // Rounding to whole hundreds of metres comes first, so the test for a whole number works on
    // the figure that is printed: 4980 m becomes 50 and then 5.0, shown as "5", while 21097.5 m
    // becomes 211 and then "21,1".
    const double km = std::round(metres / 100) / 10;
    return germanNumber(km, km == std::floor(km) ? 0 : 1);
}

QString timeAndPace(int seconds, double metres) { return raceTime(seconds) + u" — "_s + racePace(seconds, metres); }

// "Bestzeit 10 km: 41:20", once for each best a leg is predicted from.
QString basisText(const QList<RunLegPlan> &runs) {
    QStringList parts;
    for (const RunLegPlan &run : runs) {
        // An exact match on the distance: fromMetres has to be one of the values in
        // bestDistanceMetres. For any other value the index would equal the array's size, and
        // bestDistanceName would throw.
        const auto index = static_cast<std::size_t>(
            std::ranges::find(bestDistanceMetres, run.prediction.fromMetres) - bestDistanceMetres.begin());
        const QString part = u"Bestzeit %1: %2"_s.arg(bestDistanceName(index), raceTime(run.prediction.fromSeconds));
        // Two run legs predicted from the same best give the same text, which is kept once.
        if (!parts.contains(part))
            parts.append(part);
    }
    return parts.join(u" · "_s) + u" (Riegel-Prognose)"_s;
}

// The goal is the athlete's free text, trimmed but not parsed or compared with the scenarios. A
// goal of nothing but spaces adds no row.
void appendGoalTime(PlanCard &card, const std::optional<QString> &goalTime) {
    if (goalTime && !goalTime->trimmed().isEmpty())
        card.rows.append({u"Deine Zielzeit"_s, goalTime->trimmed()});
}

QList<PlanCard> singleRunPlan(const RunLegPlan &run, const FuelAdvice &fuel, const std::optional<QString> &goalTime) {
    const double metres = run.prediction.metres;
    PlanCard scenarios{scenariosTitle,
                       {{u"Sicher"_s, timeAndPace(run.safe, metres)},
                        {u"Realistisch"_s, timeAndPace(run.prediction.seconds, metres)},
                        {u"Ambitioniert"_s, timeAndPace(run.ambitious, metres)}}};
    // Appended here so that the goal stands directly below the three computed times and above
    // their basis.
    appendGoalTime(scenarios, goalTime);
    scenarios.rows.append({u"Grundlage"_s, basisText({run})});
    const QString realistic = racePace(run.prediction.seconds, metres);
    // Used as the end of the middle part and as the label of the last one, so the two rows meet at
    // the same kilometre.
    const QString lastThird = kmNumber(run.lastThirdFromMetres);
    // The first two rows hold the realistic pace; the ambitious pace appears only in the last, as
    // what to aim for with reserves left.
    PlanCard rules{rulesTitle,
                   {{u"Start"_s, u"Bis km %1 mit %2 — deine realistische Pace, auch wenn es sich zu leicht anfühlt."_s
                                     .arg(kmNumber(run.firstThirdMetres), realistic)},
                    {u"Mitte"_s, u"Bis km %1 bei %2 bleiben, Rhythmus halten, an jeder zweiten Station trinken."_s
                                     .arg(lastThird, realistic)},
                    {u"Ab km "_s + lastThird,
                     u"Jetzt zählt der Kopf. Kilometer einzeln abhaken — mit Reserven Richtung %1."_s.arg(
                         racePace(run.ambitious, metres))}}};
    PlanCard fuelCard{fuelTitle, {{u"Vorher"_s, fuel.before}, {u"Im Rennen"_s, fuel.during}, {u"Nachher"_s, fuel.after}}};
    return {scenarios, rules, fuelCard};
}

// "Lauf 1", "Lauf 2", or "Lauf" when the race has one run leg.
QString runLegName(qsizetype index, qsizetype count) {
    // The index counts from zero: index 1 of 2 gives "Lauf 2", index 0 of 1 gives plain "Lauf".
    return count > 1 ? u"Lauf %1"_s.arg(index + 1) : u"Lauf"_s;
}

// "Rad", "Schwimmen" or "Schwimmen · Rad": the legs that stay the example.
QString exampleLegsName(const QList<RaceLeg> &legs) {
    QStringList names;
    for (const RaceLeg &leg : legs) {
        // A leg that is neither bike nor swim gets an empty name and is skipped. Names keep the
        // order of the legs, and a sport that occurs twice is named once.
        const QString name = leg.sport == LegSport::bike ? u"Rad"_s : leg.sport == LegSport::swim ? u"Schwimmen"_s : QString();
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names.join(u" · "_s);
}

// Relies on pacing.runs holding one entry for each run leg in pacing.legs, in the same order. The
// run figures are computed; pacing.fuel is not used, and the fuelling card is the example's.
QList<PlanCard> multisportPlan(const RacePacing &pacing, const std::optional<QString> &goalTime) {
    const qsizetype runCount = pacing.runs.size();
    PlanCard scenarios{scenariosTitle, {}};
    // Pairs each label with the RunLegPlan member that holds its seconds. The realistic time sits
    // one level deeper, in prediction, where a pointer to an int member of RunLegPlan can't reach,
    // so null stands for it.
    const std::pair<QString, int RunLegPlan::*> kinds[] = {
        {u"Sicher"_s, &RunLegPlan::safe}, {u"Realistisch"_s, nullptr}, {u"Ambitioniert"_s, &RunLegPlan::ambitious}};
    for (const auto &[label, member] : kinds) {
        QStringList legs;
        for (qsizetype i = 0; i < runCount; ++i) {
            const RunLegPlan &run = pacing.runs[i];
            const int seconds = member ? run.*member : run.prediction.seconds;
            // A 10 km leg in 2980 s reads "Lauf 1 49:40 (4:58 /km)" when the race has two runs;
            // the legs of one scenario are then joined into a single row.
            legs.append(u"%1 %2 (%3)"_s.arg(runLegName(i, runCount), raceTime(seconds),
                                            racePace(seconds, run.prediction.metres)));
        }
        scenarios.rows.append({label, legs.join(u" · "_s)});
    }
    appendGoalTime(scenarios, goalTime);
    scenarios.rows.append({u"Grundlage"_s, basisText(pacing.runs)});
    // Labelled with the bike and swim legs, to tell the athlete which figures are still sample
    // values.
    scenarios.rows.append(
        {exampleLegsName(pacing.legs), u"Noch Beispielwerte — TIDEWREN rechnet sie, sobald es Daten dafür gibt."_s});

    PlanCard rules{rulesTitle, {}};
    // Counts run legs only, because bike and swim legs have no entry in pacing.runs. In run, bike,
    // run the second run is leg 2 but runs[1].
    qsizetype runIndex = 0;
    for (qsizetype leg = 0; leg < pacing.legs.size(); ++leg) {
        if (pacing.legs[leg].sport == LegSport::bike)
            rules.rows.append(exampleBikeRule);
        // A bike leg has added its fixed rule by now; a swim leg adds no row.
        if (pacing.legs[leg].sport != LegSport::run)
            continue;
        const RunLegPlan &run = pacing.runs[runIndex];
        const QString pace = racePace(run.prediction.seconds, run.prediction.metres);
        const QString thirds = kmNumber(run.firstThirdMetres);
        // The wording depends on the place in the race, not on the run's number: in swim, bike,
        // run the only run is leg 2 and so gets the advice for tired legs. Only a run that opens
        // the race is told to go straight to its pace.
        rules.rows.append({runLegName(runIndex, runCount),
                           leg == 0 ? u"Bis km %1 mit %2 — deine realistische Pace, danach halten."_s.arg(thirds, pace)
                                    : u"Erste 2 min ruhig antreten, dann bis km %1 mit %2 — die Beine kommen wieder."_s
                                          .arg(thirds, pace)});
        ++runIndex;
    }
    // Once at the end, however many changes the race has.
    rules.rows.append(exampleTransitionRule);
    return {scenarios, rules, exampleMultisportFuel};
}

} // namespace

QList<PlanCard> examplePlan(DemoProfile persona) {
    return persona == DemoProfile::joris ? duathlonExample() : marathonExample();
}

// A race that is not multisport needs at least one entry in pacing.runs, since first() must not be
// called on an empty list. Without fuel advice the fuelling card keeps its three rows, filled from
// a default FuelAdvice.
QList<PlanCard> personalPlan(const RacePacing &pacing, const std::optional<QString> &goalTime) {
    if (pacing.isMultisport())
        return multisportPlan(pacing, goalTime);
    return singleRunPlan(pacing.runs.first(), pacing.fuel.value_or(FuelAdvice{}), goalTime);
}

QString unlockText(double metres) {
    return u"Lauf einmal %1 km am Stück, dann rechnet TIDEWREN dein Pacing aus."_s.arg(kmNumber(metres));
}

} // namespace tw::ui
