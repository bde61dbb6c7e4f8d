/*
 * Checks the texts of a week's workouts: the long one, the two hard ones, the easy ones and the
 * sessions of additional sports. A Profile holds the athlete's settings, its build() turns them
 * into a SessionSet, and the tests compare the set's fields or the days that baseWorkout() makes
 * from it. Easy days depend on weekday and ordinal, so they are asked for per call, while the long
 * and hard texts are read straight from the built set. extraSession() stands apart and needs no
 * set.
 */
#include "training/session_set.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using namespace Qt::StringLiterals;

// The defaults let a table row name just what it changes. Designated initializers must follow the
// declaration order, so moving a field breaks rows that set it together with others.
struct Profile {
    // Without a sport the persona chosen by isJoris decides the programme.
    std::optional<QString> sport{};
    QString goal{};
    // In km. Empty is not the same as zero: cycling then counts as 60 km and an aquathlon run as 8
    // km.
    std::optional<double> longest{};
    int volumePercent = 100;
    // Makes a difference for Duathlon, where "Schwimmen" turns it into an aquathlon.
    QString duathlonSecond = u"Rad"_s;
    bool isJoris = false;
    int week = 0;

    // The arguments go by position and have neighbours of the same type, two strings at the front
    // and two ints at the end. A swap there would still compile, so keep the order in step with
    // SessionSet::build.
    SessionSet build() const {
        return SessionSet::build(duathlonSecond, goal, isJoris, longest, sport, week, volumePercent);
    }
    // Label for failure messages. Without a sport it shows the persona instead, and a missing
    // longest distance reads "none".
    std::string name() const {
        return (sport.value_or(isJoris ? u"joris"_s : u"ilvana"_s) + u" / "_s + duathlonSecond + u" / "_s + goal +
                u" / "_s + (longest ? QString::number(*longest) : u"none"_s) + u" / "_s +
                QString::number(volumePercent))
            .toStdString();
    }
};

// Distances grow from the longest one and are then scaled by the volume percentage. Cycling uses
// 1.25 below 50 km, so 40 × 1.25 × 0.85 = 42.5 becomes 43 km; the default of 60 km is past that
// limit and gives 60 × 1.15 = 69. Where the length is in minutes, it starts from a fixed time for
// the goal instead: 165 × 0.70 = 115.5 becomes 116 min.
TEST(SessionSet, LongWorkoutScalesWithVolumeAndGoalCaps) {
    // Halves go up: 42.5, 144.5 and 178.5 would end as 42, 144 and 178 if rounded to even. A
    // running goal that matches no cap is held to 10 km, as "marathon" in lower case shows. The
    // search for "Marathon" has to be case-sensitive, since "Halbmarathon" contains the lower-case
    // word and would otherwise get 28 km and the marathon-pace ending. "Schwimmen" as the main
    // sport is handled like running.
    const std::pair<Profile, QString> table[] = {
        {{.isJoris = true}, u"Rad 150 min · Zone 2"_s},
        {{.volumePercent = 70, .isJoris = true}, u"Rad 105 min · Zone 2"_s},
        {{}, u"Lauf 24 km · locker + 3 km Marathon-Pace"_s},
        {{.volumePercent = 85}, u"Lauf 20 km · locker + 3 km Marathon-Pace"_s}, // 20.4
        {{.volumePercent = 70}, u"Lauf 17 km · locker + 3 km Marathon-Pace"_s}, // 16.8
        // Road cycling: 60 km when none, short below 50 km, at least 30 km, capped by goal.
        {{.sport = u"Rennrad"_s}, u"69 km · Zone 2 — ans Essen unterwegs denken"_s},
        {{.sport = u"Rennrad"_s, .longest = 10}, u"30 km · Zone 2 — ans Essen unterwegs denken"_s},
        {{.sport = u"Rennrad"_s, .longest = 40, .volumePercent = 85},
         u"43 km · Zone 2 — ans Essen unterwegs denken"_s}, // 42.5
        {{.sport = u"Rennrad"_s, .longest = 200}, u"100 km · Zone 2 — ans Essen unterwegs denken"_s},
        {{.sport = u"Rennrad"_s, .goal = u"100 km souverän fahren"_s, .longest = 200},
         u"110 km · Zone 2 — ans Essen unterwegs denken"_s},
        {{.sport = u"Rennrad"_s, .goal = u"Granfondo (150+ km)"_s, .longest = 500},
         u"150 km · Zone 2 — ans Essen unterwegs denken"_s},
        // Triathlon minutes by goal.
        {{.sport = u"Triathlon"_s, .goal = u"Sprintdistanz (0,75 / 20 / 5 km)"_s},
         u"Rad 120 min · Zone 2 · Verpflegung wie im Rennen üben"_s},
        {{.sport = u"Triathlon"_s, .goal = u"Mitteldistanz 70.3 (1,9 / 90 / 21,1 km)"_s, .volumePercent = 70},
         u"Rad 116 min · Zone 2 · Verpflegung wie im Rennen üben"_s}, // 115.5 rounds up
        {{.sport = u"Triathlon"_s, .goal = u"Langdistanz (3,8 / 180 / 42,2 km)"_s, .volumePercent = 85},
         u"Rad 179 min · Zone 2 · Verpflegung wie im Rennen üben"_s}, // 178.5
        // Duathlon by bike: minutes by goal.
        {{.sport = u"Duathlon"_s, .goal = u"Duathlon Sprint (5 km Lauf · 20 km Rad · 2,5 km Lauf)"_s},
         u"Rad 140 min · Zone 2"_s},
        {{.sport = u"Duathlon"_s, .goal = u"Duathlon Mitteldistanz (10 km Lauf · 60 km Rad · 10 km Lauf)"_s,
          .volumePercent = 85},
         u"Rad 145 min · Zone 2"_s}, // 144.5
        {{.sport = u"Duathlon"_s, .goal = u"Duathlon Langdistanz (10 km Lauf · 150 km Rad · 30 km Lauf)"_s},
         u"Rad 210 min · Zone 2"_s},
        // Aquathlon: a run of 1.25 × the longest run (8 when none), 3 to 16 km.
        {{.sport = u"Duathlon"_s, .duathlonSecond = u"Schwimmen"_s}, u"10 km · ganz locker"_s},
        {{.sport = u"Duathlon"_s, .longest = 0.5, .duathlonSecond = u"Schwimmen"_s}, u"3 km · ganz locker"_s},
        {{.sport = u"Duathlon"_s, .longest = 30, .duathlonSecond = u"Schwimmen"_s}, u"16 km · ganz locker"_s},
        // Running: 10 km when none; caps by goal; "Halbmarathon" is no "Marathon".
        {{.sport = u"Laufen"_s}, u"10 km · ganz locker"_s},
        {{.sport = u"Laufen"_s, .goal = u"5 km"_s, .longest = 45}, u"10 km · ganz locker"_s},
        {{.sport = u"Laufen"_s, .goal = u"10 km"_s, .longest = 45}, u"14 km · ganz locker"_s},
        {{.sport = u"Laufen"_s, .goal = u"Halbmarathon (21,1 km)"_s, .longest = 45}, u"18 km · ganz locker"_s},
        {{.sport = u"Laufen"_s, .goal = u"Marathon (42,195 km)"_s, .longest = 100},
         u"28 km · ganz locker + letzte 3 km Marathon-Pace"_s},
        {{.sport = u"Laufen"_s, .goal = u"Halbmarathon (21,1 km)"_s, .longest = 16}, u"18 km · ganz locker"_s},
        {{.sport = u"Laufen"_s, .goal = u"marathon"_s, .longest = 16}, u"10 km · ganz locker"_s},
        {{.sport = u"Laufen"_s, .longest = 1, .volumePercent = 70}, u"3 km · ganz locker"_s},
        {{.sport = u"Laufen"_s, .goal = u"10 km"_s, .longest = 6, .volumePercent = 70}, u"5 km · ganz locker"_s},
        {{.sport = u"Schwimmen"_s, .goal = u"10 km"_s, .longest = 10}, u"13 km · ganz locker"_s}, // 12.5
    };
    // Each row builds its own set, so no row depends on the one before it.
    for (const auto &[profile, longDetail] : table)
        EXPECT_EQ(profile.build().longDetail, longDetail) << profile.name();
}

// The long workout's title and the texts of the two hard days, gathered so that a row is compared
// in one go and a failure shows them side by side.
struct Texts {
    QString longTitle;
    QString quality;
    QString qualityDetail;
    // True when the first hard day joins two disciplines in one workout, false for a plain quality
    // workout.
    bool brick;
    QString second;
    QString secondDetail;

    // Compares member by member, so a new field takes part without a change here, but the test
    // below has to fill it.
    bool operator==(const Texts &) const = default;
    // GoogleTest finds this function through argument-dependent lookup. Without it a failure would
    // print the raw bytes of the struct.
    friend void PrintTo(const Texts &t, std::ostream *os) {
        *os << (QStringList{t.longTitle, t.quality, t.qualityDetail, t.brick ? u"brick"_s : u"quality"_s, t.second,
                            t.secondDetail}
                    .join(u" | "_s)
                    .toStdString());
    }
};

// Several rows sit on either side of a switch point. Cycling changes at 50 km: 49.9 gets 2 × 10
// min and 2 × 8 min, 50 gets 3 × 12 min and 2 × 15 min. Running changes at 8 km, from playful
// fartlek to fixed intervals. The triathlon's second hard day goes from running in week 7 to
// swimming in week 8, while its brick stays the same.
TEST(SessionSet, HardWorkoutsBySport) {
    const QString threshold = u"3 × 10 min an der Schwelle"_s;
    // The persona without a sport and the runner with 8 km get the same pair of hard workouts.
    const QString intervals = u"6 × 800 m · Zone 4 · inkl. Ein-/Auslaufen"_s;
    const std::pair<Profile, Texts> table[] = {
        {{.isJoris = true},
         {u"Lange Ausfahrt"_s, u"Koppeleinheit"_s, u"Rad 60 min Zone 2 + Lauf 15 min flott"_s, true,
          u"Schwellenlauf"_s, threshold}},
        {{}, {u"Long Run"_s, u"Intervalle"_s, intervals, false, u"Tempolauf"_s, threshold}},
        {{.sport = u"Rennrad"_s, .longest = 49.9},
         {u"Lange Ausfahrt"_s, u"Sweet-Spot"_s, u"2 × 10 min zügig (88–94 % Schwelle) · dazwischen 5 min locker"_s,
          false, u"Schwellen-Intervalle"_s, u"2 × 8 min an der Schwelle"_s}},
        {{.sport = u"Rennrad"_s, .longest = 50},
         {u"Lange Ausfahrt"_s, u"Sweet-Spot"_s, u"3 × 12 min Sweet-Spot · dazwischen 6 min locker"_s, false,
          u"Schwellen-Intervalle"_s, u"2 × 15 min an der Schwelle"_s}},
        {{.sport = u"Triathlon"_s, .week = 7},
         {u"Lange Ausfahrt"_s, u"Koppeleinheit"_s, u"Rad 60 min Zone 2 + Lauf 15 min im Wettkampf-Gefühl"_s, true,
          u"Tempolauf"_s, u"3 × 8 min an der Schwelle"_s}},
        {{.sport = u"Triathlon"_s, .week = 8},
         {u"Lange Ausfahrt"_s, u"Koppeleinheit"_s, u"Rad 60 min Zone 2 + Lauf 15 min im Wettkampf-Gefühl"_s, true,
          u"Schwimmen · Intervalle"_s, u"8 × 100 m an der CSS-Pace · 20 s Pause"_s}},
        {{.sport = u"Duathlon"_s, .duathlonSecond = u"Schwimmen"_s},
         {u"Long Run"_s, u"Koppeleinheit"_s, u"Schwimmen 800 m zügig + Lauf 15 min flott — Wechsel üben"_s, true,
          u"Schwellenlauf"_s, threshold}},
        {{.sport = u"Duathlon"_s, .duathlonSecond = u"Rad"_s},
         {u"Lange Ausfahrt"_s, u"Koppeleinheit"_s, u"Rad 60 min Zone 2 + Lauf 15 min flott — Wechsel üben"_s, true,
          u"Schwellenlauf"_s, threshold}},
        {{.sport = u"Laufen"_s, .longest = 7.9},
         {u"Long Run"_s, u"Fahrtspiel"_s, u"8 × 1 min zügig / 2 min ganz locker — spielerisch"_s, false,
          u"Zügiger Dauerlauf"_s, u"20 min am Stück etwas zügiger als locker"_s}},
        {{.sport = u"Laufen"_s, .longest = 8},
         {u"Long Run"_s, u"Intervalle"_s, intervals, false, u"Tempolauf"_s, threshold}},
    };
    for (const auto &[profile, texts] : table) {
        const SessionSet set = profile.build();
        // The order must follow the fields of Texts. Five of the six are strings, so a mix-up
        // would compile.
        EXPECT_EQ((Texts{set.longTitle, set.qualityTitle, set.qualityDetail, set.qualityIsBrick,
                         set.secondQualityTitle, set.secondQualityDetail}),
                  texts)
            << profile.name();
    }
}

// There are two ways of alternating. With isJoris the weekday decides and the ordinal has no
// effect; for triathlon and duathlon the ordinal decides, so the first easy day is the same on
// either weekday. Rows with a single discipline give the same session for all four calls. The
// percentage scales minutes too: 50 × 0.85 = 42.5 becomes 43, and 50 × 0.70 gives 35.
TEST(SessionSet, EasyWorkoutsAlternateByWeekdayOrOrdinal) {
    // Where a row spells its sessions out, the first one needs a type name. std::array wraps a
    // plain array, and a bare brace at the front would be taken as the start of that inner array.
    const Session run40{u"Lauf locker"_s, u"40 min · Zone 2"_s};
    const Session ride60{u"Rad locker"_s, u"60 min · Zone 2"_s};
    const Session swim{u"Schwimmen · Technik"_s, u"30–40 min · Wasserlage, ruhige lange Züge"_s};
    // Each row: the session for (weekday, ordinal) = (1, 0), (1, 1), (2, 0), (2, 1).
    const std::pair<Profile, std::array<Session, 4>> table[] = {
        {{.isJoris = true}, {ride60, ride60, run40, run40}}, // odd weekday: bike
        {{.volumePercent = 85},
         {Session{u"Dauerlauf locker"_s, u"43 min · Zone 2"_s}, {u"Dauerlauf locker"_s, u"43 min · Zone 2"_s},
          {u"Dauerlauf locker"_s, u"43 min · Zone 2"_s}, {u"Dauerlauf locker"_s, u"43 min · Zone 2"_s}}},
        {{.sport = u"Rennrad"_s, .longest = 49},
         {Session{u"Grundlagenfahrt"_s, u"60 min · Zone 2"_s}, {u"Grundlagenfahrt"_s, u"60 min · Zone 2"_s},
          {u"Grundlagenfahrt"_s, u"60 min · Zone 2"_s}, {u"Grundlagenfahrt"_s, u"60 min · Zone 2"_s}}},
        {{.sport = u"Rennrad"_s},
         {Session{u"Grundlagenfahrt"_s, u"90 min · Zone 2"_s}, {u"Grundlagenfahrt"_s, u"90 min · Zone 2"_s},
          {u"Grundlagenfahrt"_s, u"90 min · Zone 2"_s}, {u"Grundlagenfahrt"_s, u"90 min · Zone 2"_s}}},
        {{.sport = u"Triathlon"_s},
         {swim, Session{u"Dauerlauf locker"_s, u"45 min · Zone 2"_s}, swim, {u"Dauerlauf locker"_s, u"45 min · Zone 2"_s}}},
        {{.sport = u"Duathlon"_s, .duathlonSecond = u"Schwimmen"_s}, {run40, swim, run40, swim}},
        {{.sport = u"Duathlon"_s}, {run40, ride60, run40, ride60}},
        {{.sport = u"Laufen"_s, .longest = 7},
         {Session{u"Dauerlauf locker"_s, u"30 min · Zone 2"_s}, {u"Dauerlauf locker"_s, u"30 min · Zone 2"_s},
          {u"Dauerlauf locker"_s, u"30 min · Zone 2"_s}, {u"Dauerlauf locker"_s, u"30 min · Zone 2"_s}}},
        {{.sport = u"Laufen"_s, .volumePercent = 70},
         {Session{u"Dauerlauf locker"_s, u"35 min · Zone 2"_s}, {u"Dauerlauf locker"_s, u"35 min · Zone 2"_s},
          {u"Dauerlauf locker"_s, u"35 min · Zone 2"_s}, {u"Dauerlauf locker"_s, u"35 min · Zone 2"_s}}},
    };
    // In the same order as the four sessions of a row, since k indexes both.
    const std::pair<int, int> calls[] = {{1, 0}, {1, 1}, {2, 0}, {2, 1}};
    for (const auto &[profile, sessions] : table) {
        // One set answers all four calls, so a result that depended on earlier calls would show up
        // here.
        const SessionSet set = profile.build();
        for (std::size_t k = 0; k < 4; ++k) {
            const auto [weekday, ordinal] = calls[k];
            const PlannedDay day = set.baseWorkout(weekday, ordinal);
            // The weekday passed in must come back in the day, and the type is base for every
            // profile in the table.
            EXPECT_EQ(day, (PlannedDay{weekday, sessions[k].title, sessions[k].detail, WorkoutType::base}))
                << profile.name() << " weekday " << weekday << " ordinal " << ordinal;
        }
    }
}

// A sport without an entry of its own is titled with its own name and gets a general 30–45 min.
// Matching is case-sensitive, so "schwimmen" ends up there and keeps its lower-case title. The
// running text says 35 min, not the 40 min of the easy run in a session set, so the two cannot
// replace each other.
TEST(ExtraSession, KnownSportsHaveTheirOwnEasyWorkout) {
    const std::pair<QString, Session> table[] = {
        {u"Schwimmen"_s, {u"Schwimmen · Technik"_s, u"30–40 min · Wasserlage, ruhige lange Züge"_s}},
        {u"Laufen"_s, {u"Lauf locker"_s, u"35 min · Zone 2 — ganz entspannt"_s}},
        {u"Rennrad"_s, {u"Rad locker"_s, u"60–75 min · Zone 2"_s}},
        {u"Yoga"_s, {u"Yoga"_s, u"30–45 min · locker"_s}},
        {u"schwimmen"_s, {u"schwimmen"_s, u"30–45 min · locker"_s}},
    };
    // The day number must be passed through unchanged.
    for (const auto &[sport, session] : table)
        EXPECT_EQ(extraSession(6, sport), (PlannedDay{6, session.title, session.detail, WorkoutType::base}))
            << sport.toStdString();
}

} // namespace
} // namespace tw
