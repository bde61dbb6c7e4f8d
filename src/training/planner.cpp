/*
 * Builds the seven-day training week and answers questions about it. generateWeek cleans the
 * weekdays, then picks the long day, the hard days and the strength day in that order, because
 * each choice depends on the earlier ones. It writes the sessions over a week of rest days, then
 * swaps in additional sports and adds core circuits. applyOverrides and nextWorkout work on a
 * finished week, and nextWorkout relies on seven days with Monday first.
 */
#include "training/planner.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace tw {

using namespace Qt::StringLiterals;

namespace {

// Cyclic: Monday and Sunday are neighbours.
bool farFromLongDay(int day, int longDay) {
    // Checks the gap both ways round the week. With the long day on Sunday (7), Monday has c = 6
    // but 7 - c = 1 and is too close, while Tuesday has 5 and 2 and passes.
    const int c = std::abs(longDay - day);
    return day != longDay && c >= 2 && 7 - c >= 2;
}

// Ascending, each once; a stored day outside 1..7 would otherwise become a long day no week shows.
QList<int> sortedWeekdays(const QList<int> &days) {
    QList<int> sorted;
    for (const int day : days) {
        if (day >= 1 && day <= 7 && !sorted.contains(day))
            sorted.append(day);
    }
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// Sunday if it is a training day, else Saturday, else the last training day.
int longDayOf(const QList<int> &days) {
    if (days.contains(7))
        return 7;
    if (days.contains(6))
        return 6;
    // Needs a non-empty, ascending list; generateWeek returns early when no day is left.
    return days.last();
}

// Hard days at least 48 hours from the long day and from each other.
QList<int> qualityDaysOf(const QList<int> &days, int longDay) {
    const qsizetype n = days.size();
    // Two hard days from five training days on, one for three or four, none below that.
    const qsizetype limit = n >= 5 ? 2 : n >= 3 ? 1 : 0;
    QList<int> quality;
    for (const int day : days) {
        if (quality.size() == limit)
            break;
        // The days ascend, so comparing with the last hard day is enough. For days 1, 2, 3, 4, 5
        // and 7 with the long day on 7, day 1 is too close to it, 2 is taken, 3 is too close to 2,
        // and 4 is taken.
        if (!farFromLongDay(day, longDay) || (!quality.isEmpty() && day - quality.last() < 2))
            continue;
        quality.append(day);
    }
    return quality;
}

std::optional<int> strengthDayOf(const QList<int> &days, int longDay, const QList<int> &quality) {
    if (days.size() < 5)
        return std::nullopt;
    for (const int day : days) {
        // This gap is counted within the week without wrapping, so Monday can be the strength day
        // when Sunday is the long day.
        if (day != longDay && !quality.contains(day) && std::abs(longDay - day) >= 2)
            return day;
    }
    return std::nullopt;
}

// The volume factor 1.0, 0.85 or 0.7, in percent (see SessionSet::build).
int volumePercent(qsizetype n) { return n >= 5 ? 100 : n == 4 ? 85 : 70; }

Week restWeek(const QString &detail) {
    Week week;
    for (int day = 1; day <= 7; ++day)
        week.append(PlannedDay{day, u"Ruhe"_s, detail, WorkoutType::rest});
    return week;
}

// The first base days, one per additional sport; the assignment rotates by one each week.
void placeExtraSports(Week &week, QStringList sports, int weekNumber) {
    // Sorts its own copy, so the order in which the sports were chosen does not affect the
    // assignment.
    std::sort(sports.begin(), sports.end());
    const int m = static_cast<int>(sports.size());
    int j = 0;
    for (PlannedDay &day : week) {
        // Also ends the loop at once when there are no sports, before the modulo below could
        // divide by zero.
        if (j == m)
            break;
        if (day.type != WorkoutType::base)
            continue;
        // The second modulo keeps the index in range for a negative week number. With two sports,
        // week 5 gives indices 1, 0 and week 6 gives 0, 1, so a sport left out for lack of base
        // days gets its turn later.
        const int index = ((weekNumber + j) % m + m) % m;
        day = extraSession(day.day, sports[index]);
        ++j;
    }
}

// Short core circuits on easy days that do not lead into a hard day.
void addCoreCircuits(Week &week, bool hasStrengthDay, const QString &variant) {
    // The strength day already contains a core circuit, so one more is enough.
    int remaining = hasStrengthDay ? 1 : 2;
    for (int j = 0; j < 7 && remaining > 0; ++j) {
        // Sunday looks ahead to the Monday of this same week.
        const WorkoutType next = week[(j + 1) % 7].type;
        if (week[j].type != WorkoutType::base || next == WorkoutType::quality || next == WorkoutType::brick)
            continue;
        week[j].detail += u" + Rumpf-Zirkel "_s + variant + u" (12 min)"_s;
        --remaining;
    }
}

} // namespace

QString coreVariant(int week) {
    static const QString variants[] = {u"A · Stützkraft"_s, u"B · Seitstabilität"_s, u"C · Anti-Rotation"_s,
                                       u"D · Hüftkette"_s};
    // Weeks 0 to 2 give A and 3 to 5 give B; week 12 gives 4 & 3 = 0, which is A again.
    return variants[(week / 3) & 3];
}

Week generateWeek(const PlanInputs &inputs) {
    const QList<int> days = sortedWeekdays(inputs.trainingDays);
    if (days.isEmpty())
        return restWeek(u"Kein Trainingstag gewählt"_s);

    const int longDay = longDayOf(days);
    const QList<int> quality = qualityDaysOf(days, longDay);
    const std::optional<int> strengthDay = strengthDayOf(days, longDay, quality);
    const QString variant = coreVariant(inputs.week);
    const SessionSet sessions =
        SessionSet::build(inputs.duathlonSecond, inputs.goal.value_or(QString()), inputs.persona == DemoProfile::joris,
                          inputs.longestRun, inputs.sport, inputs.week, volumePercent(days.size()));

    // Days that are not training days keep this rest entry.
    Week week = restWeek(u"Erholung zählt als Training"_s);
    int ordinal = 0;
    for (PlannedDay &day : week) {
        const int i = day.day;
        if (!days.contains(i))
            continue;
        // The long day is tested first and everything unclaimed ends as a base workout. Only the
        // first hard day can be a brick. An absent strength day equals no weekday, so its branch
        // is then never taken.
        if (i == longDay)
            day = {i, sessions.longTitle, sessions.longDetail, WorkoutType::long_};
        else if (!quality.isEmpty() && i == quality[0])
            day = {i, sessions.qualityTitle, sessions.qualityDetail,
                   sessions.qualityIsBrick ? WorkoutType::brick : WorkoutType::quality};
        else if (quality.size() == 2 && i == quality[1])
            day = {i, sessions.secondQualityTitle, sessions.secondQualityDetail, WorkoutType::quality};
        else if (i == strengthDay)
            day = {i, u"Kraft & Stabi"_s, u"35 min · Rumpf-Zirkel "_s + variant + u" + Beinachse"_s,
                   WorkoutType::strength};
        else
            day = sessions.baseWorkout(i, ordinal++);
    }
    // Must run before the core circuits: it replaces whole days and would wipe out a circuit
    // already added to their detail.
    placeExtraSports(week, inputs.extraSports, inputs.week);
    addCoreCircuits(week, strengthDay.has_value(), variant);
    return week;
}

Week applyOverrides(const Week &week, const QMap<int, PlannedDay> &overrides) {
    if (overrides.isEmpty())
        return week;
    Week result;
    // Looked up by weekday; a day without an override is kept as it is.
    for (const PlannedDay &day : week)
        result.append(overrides.value(day.day, day));
    return result;
}

PlannedDay nextWorkout(const Week &week, int today) {
    for (int i = 0; i < 7; ++i) {
        // For today = 7 the first index is 6 and the next wraps to 0, Monday. A today below 1
        // would index outside the week.
        const PlannedDay &day = week[(today - 1 + i) % 7];
        if (day.type != WorkoutType::rest)
            return day;
    }
    return week[today - 1];
}

} // namespace tw
