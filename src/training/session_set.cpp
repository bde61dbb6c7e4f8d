/*
 * Chooses the German workout texts for one training week: a long day, two hard days and a pair of
 * easy sessions. SessionSet::build() picks one function by sport, and that function fills the
 * whole set from inputs such as the goal, the longest distance and the volume percentage. Numbers
 * that follow the percentage pass through times() and then rnd(). Easy days are read from the
 * finished set with baseWorkout(), while extraSession() needs no set at all.
 */
#include "training/session_set.h"

#include <algorithm>
#include <cmath>

namespace tw {

using namespace Qt::StringLiterals;

namespace {

// Half away from zero, as every number in the plan texts.
QString rnd(double x) { return QString::number(std::llround(x)); }

// x · p/100. Factors are held in hundredths so that products such as 165 · 0.7 = 115.5
// come out exact and round up, as binary 0.7 would not.
double times(double x, int hundredths) { return x * hundredths / 100.0; }

const Session swimTechnique{u"Schwimmen · Technik"_s, u"30–40 min · Wasserlage, ruhige lange Züge"_s};
const Session easyRun{u"Lauf locker"_s, u"40 min · Zone 2"_s};
const Session easyRide{u"Rad locker"_s, u"60 min · Zone 2"_s};
// parseScheme() in workout_steps.cpp looks for "N × X min" or "N × X m" in the detail of a quality
// day, so keep the × sign and the unit when rewording such a text.
const Session intervals{u"Intervalle"_s, u"6 × 800 m · Zone 4 · inkl. Ein-/Auslaufen"_s};
const Session tempoRun{u"Tempolauf"_s, u"3 × 10 min an der Schwelle"_s};
const Session thresholdRun{u"Schwellenlauf"_s, u"3 × 10 min an der Schwelle"_s};
const QString longRun = u"Long Run"_s;
const QString longRide = u"Lange Ausfahrt"_s;
const QString brick = u"Koppeleinheit"_s;

// 50 min at full volume; 85 % gives 42.5, shown as 43, and 70 % gives 35.
Session easyRunFor(int volumePercent) { return {u"Dauerlauf locker"_s, rnd(times(50, volumePercent)) + u" min · Zone 2"_s}; }

// The demo duathlete: bike days by the weekday's parity (Monday, Wednesday, Friday, Sunday).
SessionSet joris(int volumePercent) {
    // Even weekdays take the first easy session, the run, and odd ones the ride. The initialisers
    // must stay in the order in which SessionSet declares its fields.
    return {.longTitle = longRide,
            .longDetail = u"Rad "_s + rnd(times(150, volumePercent)) + u" min · Zone 2"_s,
            .qualityTitle = brick,
            .qualityDetail = u"Rad 60 min Zone 2 + Lauf 15 min flott"_s,
            .secondQualityTitle = thresholdRun.title,
            .secondQualityDetail = thresholdRun.detail,
            .qualityIsBrick = true,
            .base = {easyRun, easyRide},
            .baseAlternatesByWeekday = true};
}

SessionSet ilvana(int volumePercent) {
    const Session easy = easyRunFor(volumePercent);
    // The 24 km follow the volume (85 % gives 20.4, shown as 20), but the 3 km at race pace stay
    // fixed. Both easy slots hold the same session, so the ordinal makes no difference.
    return {.longTitle = longRun,
            .longDetail = u"Lauf "_s + rnd(times(24, volumePercent)) + u" km · locker + 3 km Marathon-Pace"_s,
            .qualityTitle = intervals.title,
            .qualityDetail = intervals.detail,
            .secondQualityTitle = tempoRun.title,
            .secondQualityDetail = tempoRun.detail,
            .base = {easy, easy}};
}

SessionSet roadCycling(const QString &goal, std::optional<double> longestRide, int volumePercent) {
    // Without a longest ride 60 km is assumed; the clamp keeps extreme values from reaching the
    // arithmetic below.
    const double ride = std::clamp(longestRide.value_or(60), 15.0, 250.0);
    const bool isShort = ride < 50;
    // The order matters: a goal naming both "Granfondo" and "100 km" gets the 150 km cap.
    const double cap = goal.contains(u"Granfondo"_s) ? 150 : goal.contains(u"100 km"_s) ? 110 : 100;
    const Session easy{u"Grundlagenfahrt"_s, isShort ? u"60 min · Zone 2"_s : u"90 min · Zone 2"_s};
    // Short riders grow by 25 %, others by 15 %; the volume comes next and the limits last. A 60
    // km ride gives 69, or 58.65 at 85 %, shown as 59. A 15 km ride gives 18.75 and is raised to
    // 30.
    return {.longTitle = longRide,
            .longDetail = rnd(std::clamp(times(times(ride, isShort ? 125 : 115), volumePercent), 30.0, cap)) +
                          u" km · Zone 2 — ans Essen unterwegs denken"_s,
            .qualityTitle = u"Sweet-Spot"_s,
            .qualityDetail = isShort ? u"2 × 10 min zügig (88–94 % Schwelle) · dazwischen 5 min locker"_s
                                     : u"3 × 12 min Sweet-Spot · dazwischen 6 min locker"_s,
            .secondQualityTitle = u"Schwellen-Intervalle"_s,
            .secondQualityDetail = isShort ? u"2 × 8 min an der Schwelle"_s : u"2 × 15 min an der Schwelle"_s,
            .base = {easy, easy}};
}

SessionSet triathlon(const QString &goal, int week, int volumePercent) {
    // Full-volume minutes of the long ride. At 70 % the 165 become 115.5, shown as 116.
    const double minutes = goal.contains(u"Langdistanz"_s) ? 210 : goal.contains(u"70.3"_s) ? 165 : 120;
    // The second hard day alternates weekly between run and swim.
    const Session second = week % 2 != 0
                               ? Session{u"Tempolauf"_s, u"3 × 8 min an der Schwelle"_s}
                               : Session{u"Schwimmen · Intervalle"_s, u"8 × 100 m an der CSS-Pace · 20 s Pause"_s};
    return {.longTitle = longRide,
            .longDetail = u"Rad "_s + rnd(times(minutes, volumePercent)) + u" min · Zone 2 · Verpflegung wie im Rennen üben"_s,
            .qualityTitle = brick,
            .qualityDetail = u"Rad 60 min Zone 2 + Lauf 15 min im Wettkampf-Gefühl"_s,
            .secondQualityTitle = second.title,
            .secondQualityDetail = second.detail,
            .qualityIsBrick = true,
            .base = {swimTechnique, {u"Dauerlauf locker"_s, u"45 min · Zone 2"_s}}};
}

// Swim and run: the long day is a run, capped short.
SessionSet aquathlon(std::optional<double> longestRun, int volumePercent) {
    // 8 km stands in for an absent longest run. It leads to 10 km at full volume and 8.5, shown as
    // 9, at 85 %. From 12.8 km upwards the 16 km cap holds at full volume.
    const double run = std::clamp(longestRun.value_or(8), 1.0, 45.0);
    return {.longTitle = longRun,
            .longDetail = rnd(std::clamp(times(times(run, 125), volumePercent), 3.0, 16.0)) + u" km · ganz locker"_s,
            .qualityTitle = brick,
            .qualityDetail = u"Schwimmen 800 m zügig + Lauf 15 min flott — Wechsel üben"_s,
            .secondQualityTitle = thresholdRun.title,
            .secondQualityDetail = thresholdRun.detail,
            .qualityIsBrick = true,
            .base = {easyRun, swimTechnique}};
}

SessionSet duathlon(const QString &goal, int volumePercent) {
    // 140 min applies when the goal names neither distance; at 85 % that is 119.
    const double minutes = goal.contains(u"Langdistanz"_s) ? 210 : goal.contains(u"Mitteldistanz"_s) ? 170 : 140;
    return {.longTitle = longRide,
            .longDetail = u"Rad "_s + rnd(times(minutes, volumePercent)) + u" min · Zone 2"_s,
            .qualityTitle = brick,
            .qualityDetail = u"Rad 60 min Zone 2 + Lauf 15 min flott — Wechsel üben"_s,
            .secondQualityTitle = thresholdRun.title,
            .secondQualityDetail = thresholdRun.detail,
            .qualityIsBrick = true,
            .base = {easyRun, easyRide}};
}

SessionSet running(const QString &goal, std::optional<double> longestRun, int volumePercent) {
    // An absent longest run counts as 10 km, which is above the beginner limit, so the athlete
    // gets the regular sessions.
    const double run = std::clamp(longestRun.value_or(10), 1.0, 45.0);
    const bool beginner = run < 8;
    // "Halbmarathon" does not contain "Marathon": the test is case-sensitive.
    const bool marathon = goal.contains(u"Marathon"_s);
    // Upper limit of the long run in km. From a longest run of 10 km the plan reaches 12.5, shown
    // as 13 for a half marathon but cut to 10 when no listed distance matches.
    const double cap = marathon                           ? 28
                       : goal.contains(u"Halbmarathon"_s) ? 18
                       : goal.contains(u"10 km"_s)        ? 14
                                                          : 10;
    QString longDetail = rnd(std::clamp(times(times(run, 125), volumePercent), 3.0, cap)) + u" km · ganz locker"_s;
    // The test looks at the longest run, not at the planned distance: with 16 km behind them, an
    // athlete keeps the faster ending even when 70 % volume shortens the day to 14 km.
    if (marathon && run >= 16)
        longDetail += u" + letzte 3 km Marathon-Pace"_s;
    const Session quality =
        beginner ? Session{u"Fahrtspiel"_s, u"8 × 1 min zügig / 2 min ganz locker — spielerisch"_s} : intervals;
    const Session second =
        beginner ? Session{u"Zügiger Dauerlauf"_s, u"20 min am Stück etwas zügiger als locker"_s} : tempoRun;
    // A beginner's easy run stays at 30 min whatever the volume; only the regular one is scaled.
    const Session easy = beginner ? Session{u"Dauerlauf locker"_s, u"30 min · Zone 2"_s} : easyRunFor(volumePercent);
    return {.longTitle = longRun,
            .longDetail = longDetail,
            .qualityTitle = quality.title,
            .qualityDetail = quality.detail,
            .secondQualityTitle = second.title,
            .secondQualityDetail = second.detail,
            .base = {easy, easy}};
}

} // namespace

PlannedDay SessionSet::baseWorkout(int weekday, int ordinal) const {
    // Both numbers must not be negative, since a negative remainder would index outside the array.
    // Ordinal 0 gives the first session, 1 the second, 2 the first again.
    const Session &session = base[(baseAlternatesByWeekday ? weekday : ordinal) % 2];
    return {weekday, session.title, session.detail, WorkoutType::base};
}

SessionSet SessionSet::build(const QString &duathlonSecond, const QString &goal, bool isJoris,
                             std::optional<double> longestRun, const std::optional<QString> &sport, int week,
                             int volumePercent) {
    // isJoris counts only while no sport is set; once there is one, the demo plans are out of
    // reach.
    if (!sport)
        return isJoris ? joris(volumePercent) : ilvana(volumePercent);
    // For this sport longestRun carries the longest ride.
    if (*sport == u"Rennrad"_s)
        return roadCycling(goal, longestRun, volumePercent);
    if (*sport == u"Triathlon"_s)
        return triathlon(goal, week, volumePercent);
    // Swimming as the second sport turns the duathlon into swim and run, whose long day is a run
    // and therefore needs longestRun.
    if (*sport == u"Duathlon"_s)
        return duathlonSecond == u"Schwimmen"_s ? aquathlon(longestRun, volumePercent) : duathlon(goal, volumePercent);
    // Also the fallback for a sport that none of the tests above recognises.
    return running(goal, longestRun, volumePercent);
}

PlannedDay extraSession(int weekday, const QString &sport) {
    // Durations are fixed here, with no volume factor. An unlisted sport becomes the title itself,
    // so the text is shown as passed in.
    const Session session = sport == u"Schwimmen"_s ? swimTechnique
                            : sport == u"Laufen"_s  ? Session{u"Lauf locker"_s, u"35 min · Zone 2 — ganz entspannt"_s}
                            : sport == u"Rennrad"_s ? Session{u"Rad locker"_s, u"60–75 min · Zone 2"_s}
                                                    : Session{sport, u"30–45 min · locker"_s};
    return {weekday, session.title, session.detail, WorkoutType::base};
}

} // namespace tw
