#include "training/workout_steps.h"

#include "training/day_decisions.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace tw {

using namespace Qt::StringLiterals;
using fit::Intensity;

namespace {

constexpr int minRepetitions = 1;
constexpr int maxRepetitions = 30;
// The FIT duration field stores milliseconds in 32 bits.
constexpr double maxStepSeconds = 4'294'967;
// Distances become times at 4:30 minutes per kilometre.
constexpr double secondsPerKilometre = 270;

// 6 × 3 min with 2 min rest, used by steps() when the detail yields no scheme.
constexpr IntervalScheme defaultScheme{6, 180, 120};

// Half away from zero.
int rnd(double x) { return static_cast<int>(std::round(x)); }

// Rest is half the work, within 1 to 6 min: 10 min work gives 300 s, 1 min work is raised from 30
// to 60 s.
IntervalScheme minutesScheme(int repetitions, double minutes) {
    const int work = rnd(minutes * 60);
    return {repetitions, work, rnd(std::clamp(work / 2.0, 60.0, 360.0))};
}

// Dividing last keeps exact halves such as 150 m = 40.5 s exact, so they round up.
double metresToSeconds(double metres) { return metres * secondsPerKilometre / 1000; }

// 800 m gives 216 s work and 144 s rest. 100 m gives 27 s, raised to 30, and its rest of 18 s is
// raised to 45.
IntervalScheme metresScheme(int repetitions, double metres) {
    const int b = rnd(metresToSeconds(metres));
    return {repetitions, std::clamp(b, 30, 1800), rnd(std::clamp(b / 1.5, 45.0, 300.0))};
}

} // namespace

// Only the first match counts; if its numbers are out of range, later ones are not tried. "km"
// does not match, because the unit must follow the number directly or after spaces.
std::optional<IntervalScheme> parseScheme(const QString &text) {
    static const QRegularExpression pattern(u"([0-9]+)\\s*×\\s*([0-9]+(?:[.,][0-9]+)?)\\s*(min|m)\\b"_s,
                                            QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    // Also fails when the digits overflow int.
    const int repetitions = match.captured(1).toInt(&ok);
    if (!ok || repetitions < minRepetitions || repetitions > maxRepetitions)
        return std::nullopt;
    const double x = match.captured(2).replace(u',', u'.').toDouble();
    const bool minutes = match.captured(3) == u"min"_s;
    // Keeps the rounding below within int and the step within its FIT field.
    if ((minutes ? x * 60 : metresToSeconds(x)) > maxStepSeconds)
        return std::nullopt;
    return minutes ? minutesScheme(repetitions, x) : metresScheme(repetitions, x);
}

namespace {

// A long run's warm-up and cool-down; shorter than shortestLongRun, it is one steady step.
constexpr int longRunWarmUp = 600;
constexpr int longRunCoolDown = 300;
constexpr int shortestLongRun = 1800;

QList<Step> stepsLasting(const PlannedDay &day, int seconds) {
    switch (day.type) {
    case WorkoutType::long_:
        if (seconds < shortestLongRun)
            break;
        return {{u"Locker einrollen"_s, longRunWarmUp, 1, Intensity::warmup},
                {u"Hauptteil Zone 2"_s, seconds - longRunWarmUp - longRunCoolDown, 2, Intensity::active},
                {u"Ausrollen"_s, longRunCoolDown, 1, Intensity::cooldown}};
    case WorkoutType::quality: {
        const IntervalScheme scheme = parseScheme(day.detail).value_or(defaultScheme);
        QList<Step> list{{u"Einlaufen"_s, 900, 2, Intensity::warmup}};
        for (int i = 1; i <= scheme.repetitions; ++i) {
            list.append({u"Intervall %1"_s.arg(i), scheme.workSeconds, 4, Intensity::interval});
            list.append({u"Pause %1"_s.arg(i), scheme.restSeconds, 1, Intensity::recovery});
        }
        list.append({u"Auslaufen"_s, 600, 1, Intensity::cooldown});
        return list;
    }
    case WorkoutType::brick:
        return {{u"Rad locker einrollen"_s, 600, 2, Intensity::warmup},
                {u"Rad Zone 2"_s, 2700, 2, Intensity::active},
                {u"Wechsel + Lauf flott"_s, 900, 3, Intensity::active}};
    case WorkoutType::rest:
    case WorkoutType::base:
    case WorkoutType::strength:
        break;
    }
    return {{u"Zone 2 locker"_s, seconds, 2, Intensity::active}};
}

// Every step shrunk by the same share until the whole fits into `seconds`: the session keeps its shape.
void fitInto(QList<Step> &list, int seconds) {
    qint64 total = 0;
    for (const Step &step : list)
        total += step.seconds;
    if (total <= seconds)
        return;
    for (Step &step : list)
        step.seconds = std::max<int>(1, static_cast<int>(step.seconds * qint64(seconds) / total));
}

} // namespace

QList<Step> steps(const PlannedDay &day) {
    const int seconds = plannedMinutes(day) * 60;
    QList<Step> list = stepsLasting(day, seconds);
    if (isShortVersion(day))
        fitInto(list, seconds);
    return list;
}

bool isBike(const PlannedDay &day) {
    // "Lange Ausfahrt" matches by title, whereas "Koppeleinheit" counts only through its brick
    // type.
    return day.title.contains(u"Rad"_s) || day.title.contains(u"Ausfahrt"_s) || day.type == WorkoutType::brick;
}

} // namespace tw
