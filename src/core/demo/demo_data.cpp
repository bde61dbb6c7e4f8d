/*
 * Builds two demo personas and derives a training history from their figures. DemoData::of hands
 * out a persona; its activities() steps a counter through the persona's sports, takes an intensity
 * and a small variation from it, and passes both to the ride, run or swim builder. Nothing is
 * random or read from a clock, so a persona gives the same list on every call. paceLabel works
 * back from the rounded minutes, not from the pace a run was built with.
 */
#include "core/demo/demo_data.h"

#include "core/german_number.h"

#include <cmath>
#include <optional>

namespace tw {

namespace {

int roundInt(double v) { return static_cast<int>(std::lround(v)); }

// Rounds to whole seconds before splitting, so 119.6 becomes 2:00; splitting first could show
// 1:60.
QString minutesSeconds(double seconds) {
    const auto whole = std::lround(seconds);
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

DemoData makeJoris() {
    DemoData d;
    d.name = QStringLiteral("Joris");
    d.weekLabel = QStringLiteral("Woche 3 von 10 · Duathlon-Vorbereitung");
    d.recoveryNote = QStringLiteral("Okay erholt. Die kurze Nacht merkt man — heute locker reicht.");
    d.goalLabel = QStringLiteral("Duathlon 10/40/5 · sub 2:45");
    d.raceLabel = QStringLiteral("Duathlon Standard (10 km Lauf · 40 km Rad · 5 km Lauf)");
    d.scoreNote = QStringLiteral(
        "Zwei geskippte Einheiten letzte Woche. Machbar bleibt es — aber die Koppeleinheit zählt.");
    d.recovery = 64;
    d.score = 58;
    d.scoreDelta = -2;
    // Seconds per kilometre, so 305 is 5:05; makeRun adds its offsets to it, and more means
    // slower.
    d.thresholdPace = 305;
    d.sports = {QStringLiteral("laufen"), QStringLiteral("rad")};
    d.maintenance = {{QStringLiteral("Reifendruck prüfen — vor der Koppeleinheit"), false, false}};
    d.trainingDays = {2, 4, 5, 7};
    return d;
}

DemoData makeIlvana() {
    DemoData d;
    d.name = QStringLiteral("Ilvana");
    d.weekLabel = QStringLiteral("Woche 6 von 12 · Marathon-Block");
    d.recoveryNote = QStringLiteral("Gut erholt. HRV im grünen Bereich — bereit für Intervalle.");
    d.goalLabel = QStringLiteral("Marathon · sub 3:30");
    d.raceLabel = QStringLiteral("Marathon (42,195 km)");
    d.scoreNote = QStringLiteral("Dein Aufbau liegt voll im Plan. Weiter so.");
    d.recovery = 78;
    d.score = 75;
    d.scoreDelta = 4;
    d.thresholdPace = 268;
    d.sports = {QStringLiteral("laufen"), QStringLiteral("rad"), QStringLiteral("schwimmen")};
    d.maintenance = {{QStringLiteral("Kette ölen — zuletzt vor 290 km"), true, false},
                     {QStringLiteral("Laufschuhe: Wechsel in 120 km fällig"), false, false}};
    d.trainingDays = {2, 3, 4, 5, 7};
    return d;
}

enum class Kind { easy, quality, long_ };

// c is the variation from activities(), 0 to 4. Time follows from the distance at a fixed speed
// per kind: a long ride with c = 4 is 90 km at 26.5 km/h, rounded to 204 minutes.
DemoActivity makeRide(Kind kind, int c) {
    DemoActivity a;
    a.sport = QStringLiteral("rad");
    switch (kind) {
    case Kind::long_:
        a.km = 78 + 3 * c;
        a.minutes = roundInt(a.km / 26.5 * 60);
        a.title = QStringLiteral("Lange Ausfahrt");
        a.load = 132 + c;
        break;
    case Kind::quality:
        a.km = 42 + c;
        a.minutes = roundInt(a.km / 28.5 * 60);
        a.title = QStringLiteral("Sweet-Spot 3 × 12 min");
        a.load = 78 + c;
        break;
    case Kind::easy:
        a.km = 35 + c;
        a.minutes = roundInt(a.km / 28.5 * 60);
        a.title = QStringLiteral("Grundlagenfahrt");
        a.load = 48 + c;
        break;
    }
    const bool quality = kind == Kind::quality;
    a.avgHr = quality ? 152 + c : 128 + c;
    a.note = quality ? QStringLiteral("Stabile Leistung in allen Blöcken — die Schwelle wächst.")
                     : QStringLiteral("Ruhig gefahren, sauber in Zone 2 geblieben.");
    return a;
}

DemoActivity makeRun(Kind kind, int c, int thresholdPace) {
    DemoActivity a;
    a.sport = QStringLiteral("laufen");
    int pace = 0;
    switch (kind) {
    case Kind::long_:
        a.km = 22 + c;
        pace = thresholdPace + 55 - c;
        a.title = QStringLiteral("Long Run");
        a.load = 110 + c;
        break;
    case Kind::quality:
        a.km = 10 + c / 2.0;
        pace = thresholdPace + 6;
        a.title = QStringLiteral("Schwellenlauf 3 × 10 min");
        a.load = 72 + c;
        break;
    case Kind::easy:
        a.km = 8 + c / 2.0;
        pace = thresholdPace + 65 - c;
        a.title = QStringLiteral("Dauerlauf locker");
        a.load = 42 + c;
        break;
    }
    // An easy run for Joris with c = 0 has 370 s per km over 8 km, 49.33 minutes, kept as 49;
    // paceLabel then shows 6:08 instead of 6:10.
    a.minutes = roundInt(pace * a.km / 60);
    const bool quality = kind == Kind::quality;
    a.avgHr = quality ? 164 - c : 138 + c;
    a.note = quality ? QStringLiteral("Letzter Block der schnellste — genau richtig dosiert.")
                     : QStringLiteral("HF bei gleicher Pace 3 Schläge unter Vormonat. Grundlage wächst.");
    return a;
}

// Only title and note depend on the kind, so a long swim equals an easy one.
DemoActivity makeSwim(Kind kind, int c) {
    DemoActivity a;
    a.sport = QStringLiteral("schwimmen");
    a.km = 2 + 0.2 * c;
    a.minutes = roundInt(a.km * 22);
    const bool quality = kind == Kind::quality;
    a.title = quality ? QStringLiteral("CSS-Intervalle 10 × 100 m") : QStringLiteral("Technik & Grundlage");
    a.avgHr = 128 + c;
    a.load = 38 + c;
    a.note = quality ? QStringLiteral("Abgangszeiten gehalten — CSS-Pace stabilisiert sich.")
                     : QStringLiteral("Fokus Wasserlage; ruhige, lange Züge.");
    return a;
}

} // namespace

// AppState::restoreState compares the stored demoProfile with the same word joris and otherwise
// leaves the initial persona, so the two spellings belong together.
QString demoProfileName(DemoProfile profile) {
    return profile == DemoProfile::joris ? QStringLiteral("joris") : QStringLiteral("ilvana");
}

// Both personas are built on the first call and live until the program ends, so callers may keep
// the reference.
const DemoData &DemoData::of(DemoProfile profile) {
    static const DemoData joris = makeJoris();
    static const DemoData ilvana = makeIlvana();
    return profile == DemoProfile::ilvana ? ilvana : joris;
}

QList<DemoActivity> DemoData::activities() const {
    constexpr int count = 28;
    QList<DemoActivity> list;
    if (sports.isEmpty())
        return list;
    list.reserve(count);
    int d = 1;
    // Unknown sport keys add nothing; the counter still moves on.
    for (int i = 0; list.size() < count; ++i) {
        const QString &sport = sports.at(i % sports.size());
        const int c = (7 * i) % 5;
        // The kind repeats every four steps, the sport every sports.size() steps. With two sports
        // they stay locked together: Joris gets easy and long runs, but quality and easy rides.
        const Kind kind = i % 4 == 2 ? Kind::long_ : i % 4 == 1 ? Kind::quality : Kind::easy;
        std::optional<DemoActivity> made;
        if (sport == QLatin1String("rad"))
            made = makeRide(kind, c);
        else if (sport == QLatin1String("laufen"))
            made = makeRun(kind, c, thresholdPace);
        else if (sport == QLatin1String("schwimmen"))
            made = makeSwim(kind, c);
        if (made) {
            made->daysAgo = d;
            list.append(*made);
        } else if (i > count * static_cast<int>(sports.size())) {
            // One known sport among n fills the list by i = 28n - 1, before this limit.
            break; // no known sport at all: stop instead of looping for ever
        }
        // Gaps of 2, 2 and 3 days put three steps in a week: 1, 3, 5, 8, 10, up to 64 for the
        // 28th.
        d += (i + 1) % 3 == 0 ? 3 : 2;
    }
    return list;
}

QString DemoActivity::paceLabel() const {
    // The negated comparison also catches NaN; a zero distance or time would otherwise end up as a
    // divisor below.
    if (!(km > 0) || minutes <= 0)
        return QStringLiteral("—");
    if (sport == QLatin1String("rad")) {
        const double speed = km / (minutes / 60.0);
        return germanNumber(speed, 1) + QStringLiteral(" km/h");
    }
    // km * 10 counts the hundreds of metres: 2 km in 44 minutes is 2640 s over 20, so 2:12.
    if (sport == QLatin1String("schwimmen"))
        return minutesSeconds(minutes * 60.0 / (km * 10)) + QStringLiteral(" /100 m");
    return minutesSeconds(minutes * 60.0 / km) + QStringLiteral(" /km");
}

} // namespace tw
