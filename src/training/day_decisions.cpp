/*
 * Turns the decision to finish or skip a planned day into overrides keyed by weekday, and reads a
 * day's minutes back out of its German detail text. The override functions change their own copy
 * of the map, so the caller has to keep the returned one. The detail text carries state: the short
 * version writes its minutes at the front, and the parsing here finds them again, so wording and
 * patterns have to change together.
 */
#include "training/day_decisions.h"

#include "core/german_count.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tw {

namespace {

// A day's session lasts a minute at least and a day at most, whatever a stored detail says.
constexpr qint64 minutesPerDay = 24 * 60;

// The short version keeps the stimulus at half the time, never less than a minute.
int shortenedMinutes(const PlannedDay &day) { return std::max(1, static_cast<int>(std::lround(plannedMinutes(day) / 2.0))); }

// Has to match the text that overridesAfterSkip writes for noTime. It is anchored at the start, so
// the same words later in a detail do not count.
const QRegularExpression &shortVersionLead() {
    static const QRegularExpression lead(u"^Kurzversion (\\d+) min: "_s);
    return lead;
}

// Adds up the parts: "Rad 60 min + Lauf 15 min" gives 75, and a range such as "30–40 min" counts
// its upper end. A single unreadable part discards the sum in favour of the type's nominal
// minutes.
qint64 statedMinutes(const PlannedDay &day) {
    // The short version's own minutes lead its detail, before the original's.
    if (const QRegularExpressionMatch lead = shortVersionLead().match(day.detail); lead.hasMatch())
        return lead.captured(1).toLongLong();
    // Each " + " part leads with its time ("43 min", "Rad 60 min", "30–40 min") or closes with
    // it ("Rumpf-Zirkel A (12 min)"); an interval scheme ("3 × 10 min") or a part without a time
    // leaves the total unknown.
    static const QRegularExpression leading(u"^(?:\\p{L}+\\s+)?(\\d+)(?:\\s*[–-]\\s*(\\d+))?\\s*min\\b"_s,
                                            QRegularExpression::UseUnicodePropertiesOption);
    // Anchored at the end, so text after the bracket keeps the part from matching; the leading
    // form allows text after its time.
    static const QRegularExpression closing(u"\\((\\d+)\\s*min\\)$"_s);
    qint64 total = 0;
    for (const QString &part : day.detail.split(u" + "_s)) {
        const QString text = part.trimmed();
        if (const QRegularExpressionMatch lead = leading.match(text); lead.hasMatch())
            total += std::min(minutesPerDay, (lead.hasCaptured(2) ? lead.captured(2) : lead.captured(1)).toLongLong());
        else if (const QRegularExpressionMatch close = closing.match(text); close.hasMatch())
            total += std::min(minutesPerDay, close.captured(1).toLongLong());
        else
            return nominalMinutes(day.type);
    }
    // A detail that states only "0 min" also falls back to the nominal minutes.
    return total > 0 ? total : nominalMinutes(day.type);
}

} // namespace

bool isShortVersion(const PlannedDay &day) { return shortVersionLead().match(day.detail).hasMatch(); }

int plannedMinutes(const PlannedDay &day) {
    // Clamped while still 64 bits wide, so the narrowing to int cannot overflow.
    return static_cast<int>(std::clamp(statedMinutes(day), qint64(1), minutesPerDay));
}

// The order decides for mixed titles: one that names both a ride and a swim is booked as "rad".
QString sportKeyForTitle(const QString &title) {
    const QString lower = title.toLower();
    if (lower.contains(u"rad"_s) || lower.contains(u"ausfahrt"_s))
        return u"rad"_s;
    if (lower.contains(u"schwimm"_s))
        return u"schwimmen"_s;
    return u"laufen"_s;
}

// Takes the day as it was before overridesAfterDone: that puts "Stark. " in front of the detail,
// after which a leading "43 min" is no longer read.
ImportedActivity doneActivity(const PlannedDay &day, const QDateTime &now) {
    ImportedActivity activity;
    activity.source = ImportedActivity::manualSource();
    activity.sport = sportKeyForTitle(day.title);
    activity.startedAt = now;
    activity.minutes = plannedMinutes(day);
    return activity;
}

QMap<int, PlannedDay> overridesAfterDone(QMap<int, PlannedDay> overrides, const PlannedDay &day) {
    overrides.insert(day.day, PlannedDay{day.day, u"Erledigt: "_s + day.title, u"Stark. "_s + day.detail,
                                         WorkoutType::rest});
    return overrides;
}

// The noTime text uses the same shortenedMinutes as the override, so the dialog promises what the
// plan will then show, such as 30 instead of 60.
QList<SkipOption> skipOptions(const PlannedDay &day) {
    return {
        {SkipReason::badSleep, u"Schlecht geschlafen"_s, u"Heute locker statt hart — der Plan rückt zusammen."_s},
        {SkipReason::alcohol, u"Gestern Alkohol"_s, u"Recovery-Einheit heute, Intervalle wandern auf morgen."_s},
        {SkipReason::unwell, u"Angeschlagen"_s, u"Pause bis symptomfrei. Gesundheit schlägt Plan."_s},
        {SkipReason::injured, u"Verletzt"_s, u"Belastung raus, Alternativtraining rein, Score neu bewertet."_s},
        {SkipReason::noTime, u"Keine Zeit"_s,
         u"Kurzversion mit gleichem Reiz — %1 statt %2."_s.arg(shortenedMinutes(day))
             .arg(counted(plannedMinutes(day), u"Minute"_s, u"Minuten"_s))},
        {SkipReason::noMotivation, u"Keine Lust"_s, u"Der 10-Minuten-Deal: locker starten, dann entscheiden."_s},
    };
}

QMap<int, PlannedDay> overridesAfterSkip(QMap<int, PlannedDay> overrides, const PlannedDay &day, SkipReason reason,
                                         const QList<int> &trainingDays) {
    const int d = day.day;
    switch (reason) {
    case SkipReason::unwell:
        overrides.insert(d, {d, u"Pause"_s, u"Kein Training bis symptomfrei — gute Besserung"_s, WorkoutType::rest});
        break;
    case SkipReason::injured:
        overrides.insert(d, {d, u"Pause"_s, u"Kein Training — bei anhaltenden Beschwerden ärztlich abklären"_s,
                             WorkoutType::rest});
        break;
    case SkipReason::alcohol: {
        overrides.insert(d, {d, u"Recovery"_s, u"30 min ganz locker — heute zählt Regeneration"_s, WorkoutType::base});
        // Wraps the week: 3 gives 4, and Sunday's 7 gives 1.
        const int next = d % 7 + 1;
        const bool movable = day.type != WorkoutType::rest && day.type != WorkoutType::base;
        // The moved workout replaces whatever override the next day had. When that day is no
        // training day, the workout is not carried over.
        if (movable && trainingDays.contains(next))
            overrides.insert(next, {next, day.title, day.detail + u" — von gestern verschoben"_s, day.type});
        break;
    }
    case SkipReason::noTime:
        // Title and type stay, so the day still counts as the same kind of workout; 43 min become
        // 22, as halves round up.
        overrides.insert(d, {d, day.title,
                             u"Kurzversion %1 min: "_s.arg(shortenedMinutes(day)) + day.detail +
                                 u" — Umfang halbiert, Reiz bleibt"_s,
                             day.type});
        break;
    case SkipReason::noMotivation:
        overrides.insert(
            d, {d, day.title, day.detail + u" · 10-Minuten-Deal: locker starten, nach 10 min entscheiden"_s, day.type});
        break;
    case SkipReason::badSleep:
        overrides.insert(d, {d, u"Recovery"_s, u"30 min ganz locker — der Schlaf hat Vorrang"_s, WorkoutType::base});
        break;
    }
    return overrides;
}

} // namespace tw
