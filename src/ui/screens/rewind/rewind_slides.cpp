/*
 * Supplies the texts of the year review as plain slides, without any drawing. rewindSlides is the
 * entry: it picks a fixed set for the demo persona, or has realSlides sum up the imported
 * activities of one year. rewindYear decides which year that is. Nothing is kept between calls, so
 * the slides must be fetched again when the state changes.
 */
#include "ui/screens/rewind/rewind_slides.h"

#include "core/app_state.h"
#include "core/german_count.h"
#include "core/german_number.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tw::ui {

// 31 January 2027 still gives 2026, and 1 February 2027 gives 2027.
int rewindYear(const QDate &today) { return today.month() == 1 ? today.year() - 1 : today.year(); }

// Every profile other than ilvana gets the second set. The sets differ in length, five slides
// against four, so callers must go by the list's size. The figures are typed in, not computed: a
// change to one sport must be carried into the total, as in 1.412 + 1.310 + 125 = 2.847.
QList<Slide> personaSlides(DemoProfile profile) {
    if (profile == DemoProfile::ilvana)
        return {
            {QStringLiteral("Dein Jahr in Zahlen"), QStringLiteral("2.847"), QStringLiteral("Kilometer aus eigener Kraft"),
             QStringLiteral("Laufen 1.412 · Rad 1.310 · Wasser 125")},
            {QStringLiteral("Dein größter Monat"), QStringLiteral("Mai"), QStringLiteral("412 Kilometer"),
             QStringLiteral("Der Marathon-Block hat sich gelohnt.")},
            {QStringLiteral("Deine Score-Reise"), QStringLiteral("58 → 75"), QStringLiteral("von ambitioniert zu realistisch"),
             QStringLiteral("Im März sagten wir: ambitioniert. Im Oktober bist du 3:29 gelaufen.")},
            {QStringLiteral("Wetterfest"), QStringLiteral("214"), QStringLiteral("Regenkilometer"),
             QStringLiteral("Und 3 Ketten geölt, 2 Paar Schuhe verabschiedet.")},
            {QStringLiteral("Dein Jahr"), QStringLiteral("Der Frühaufsteher-Diesel"), QString(),
             QStringLiteral("Häufigste Startzeit: 6:04 Uhr. Konstanz schlägt Talent.")},
        };
    return {
        {QStringLiteral("Dein Jahr in Zahlen"), QStringLiteral("1.685"), QStringLiteral("Kilometer aus eigener Kraft"),
         QStringLiteral("Rad 1.240 · Laufen 445")},
        {QStringLiteral("Deine Superkraft"), QStringLiteral("38"), QStringLiteral("Koppeleinheiten"),
         QStringLiteral("Der Wechsel von Rad auf Laufen kann dich nicht mehr schrecken.")},
        {QStringLiteral("Ehrlichkeit"), QStringLiteral("11"), QStringLiteral("Einheiten verschoben"),
         QStringLiteral("Und trotzdem: Jede Woche stand mindestens ein Training.")},
        {QStringLiteral("Dein Jahr"), QStringLiteral("Der Alltags-Athlet"), QString(),
         QStringLiteral("Zwischen Job und Familie: 4,8 h Training pro Woche im Schnitt.")},
    };
}

// Filters the catalogue by year, totals distance, time and distance per sport in one pass, and
// turns the totals into three slides. An activity running past midnight on New Year's Eve counts
// in full for the year it started in.
QList<Slide> realSlides(const QList<ImportedActivity> &catalogue, int year) {
    QList<ImportedActivity> activities;
    std::copy_if(catalogue.begin(), catalogue.end(), std::back_inserter(activities),
                 [year](const ImportedActivity &a) { return a.startedAt.date().year() == year; });
    // A year without activities still yields one slide, so the review always has a page to show.
    if (activities.isEmpty())
        return {{QStringLiteral("Dein Rewind wartet"), QStringLiteral("0"), QStringLiteral("Einheiten bisher"),
                 QStringLiteral("Sobald deine Trainings in TIDEWREN ankommen, entsteht hier dein persönlicher "
                                "Jahresrückblick — mit echten Zahlen.")}};

    double km = 0;
    int minutes = 0;
    QStringList sports; // in order of first occurrence
    // Runs parallel to sports: entry i holds the kilometres of sports[i], so both lists must grow
    // together.
    QList<double> sportKm;
    for (const ImportedActivity &a : activities) {
        km += a.km;
        minutes += a.minutes;
        qsizetype at = sports.indexOf(a.sport);
        // A sport seen for the first time gets a zero entry in both lists, and the addition below
        // then treats it like any other.
        if (at < 0) {
            sports.append(a.sport);
            sportKm.append(0);
            at = sports.size() - 1;
        }
        sportKm[at] += a.km;
    }
    QStringList parts;
    for (qsizetype i = 0; i < sports.size(); ++i) {
        const QString &key = sports[i];
        // Only the first letter is raised: "laufen" becomes "Laufen".
        const QString name = key.isEmpty() ? key : key.left(1).toUpper() + key.mid(1);
        // Both values go into one arg() call, so a percent sign in a sport's name is not taken for
        // a placeholder. Each sport is formatted from its own unrounded sum, so the parts need not
        // add up exactly to the total shown above them.
        parts.append(QStringLiteral("%1 %2").arg(name, germanNumber(sportKm[i], 0)));
    }
    // Dividing by 60.0 keeps the fraction for rounding to whole hours: 90 minutes show as 2 h, 89
    // as 1 h.
    return {
        {QStringLiteral("Dein Jahr in Zahlen"), germanNumber(km, 0),
         QStringLiteral("Kilometer aus eigener Kraft"), parts.join(QStringLiteral(" · "))},
        {QStringLiteral("Deine Zeit"), QStringLiteral("%1 h").arg(std::lround(minutes / 60.0)),
         QStringLiteral("in Bewegung"), counted(activities.size(), QStringLiteral("Einheit"), QStringLiteral("Einheiten")) + QStringLiteral(" — jede zählt.")},
        {QStringLiteral("Und das ist erst der Anfang"), QString::number(year), QString(),
         QStringLiteral("Mit jeder Woche wird dieser Rückblick reicher.")},
    };
}

// The demo branch ignores the year, as the persona's slides are fixed.
QList<Slide> rewindSlides(const AppState &state, int year) {
    if (!isRealUser(state))
        return personaSlides(state.demoProfile.get());
    return realSlides(*state.importedActivities.get(), year);
}

} // namespace tw::ui
