/*
 * Converts activities to and from a short JSON form. Reading checks the kinds of the members and
 * the range of the start before it builds anything, so a bad value yields no half-filled activity.
 * The list functions apply this to each element and keep the order. Average power, the heart rate
 * series and the best efforts are not part of the form and come back at their defaults.
 */
#include "core/records/imported_activity.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tw {

namespace {

// The widest start a date-time can hold: 100,000,000 days either side of 1970.
constexpr double maxEpochMs = 8.64e15;

// Fraction dropped; numbers beyond int saturate instead of wrapping.
int truncatedInt(const Json &number) {
    const double value = number.get<double>();
    // NaN would pass through the clamp unchanged, and casting it to int is undefined.
    if (std::isnan(value))
        return 0;
    // Clamped before the cast, since converting a double outside the range of int is undefined:
    // 3e9 becomes 2147483647, while -2.7 simply becomes -2.
    return static_cast<int>(std::clamp(std::trunc(value), double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

} // namespace

QString ImportedActivity::manualSource() { return QStringLiteral("Manuell erfasst"); }

Json ImportedActivity::toJson() const {
    return Json{{"f", toStd(source)}, {"s", toStd(sport)}, {"t", startedAt.toMSecsSinceEpoch()},
                {"m", minutes},       {"k", km},           {"h", avgHr}};
}

std::optional<ImportedActivity> ImportedActivity::fromJson(const Json &object) {
    if (!object.is_object())
        return std::nullopt;
    // member() gives nullptr for a missing and for a null member alike, so an explicit null also
    // takes the default below; only "t" has none and is required.
    const Json *f = member(object, "f");
    const Json *s = member(object, "s");
    const Json *t = member(object, "t");
    const Json *m = member(object, "m");
    const Json *k = member(object, "k");
    const Json *h = member(object, "h");
    if ((f && !f->is_string()) || (s && !s->is_string()) || !t || !t->is_number() ||
        (m && !m->is_number()) || (k && !k->is_number()) || (h && !h->is_number()))
        return std::nullopt;
    const double startMs = t->get<double>();
    // Written as a negated comparison so that NaN, which fails every <=, is rejected too.
    if (!(std::abs(startMs) <= maxEpochMs))
        return std::nullopt;

    ImportedActivity activity;
    activity.source = f ? toQt(f->get<std::string>()) : QStringLiteral("Manuell");
    activity.sport = s ? toQt(s->get<std::string>()) : QStringLiteral("laufen");
    activity.startedAt = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::trunc(startMs)));
    // The fallback differs from the struct's own default: without "m" the activity reads as 30
    // minutes, not 0.
    activity.minutes = m ? truncatedInt(*m) : 30;
    activity.km = k ? k->get<double>() : 0.0;
    activity.avgHr = h ? truncatedInt(*h) : 0;
    return activity;
}

Json activitiesToJson(const QList<ImportedActivity> &activities) {
    Json list = Json::array();
    for (const ImportedActivity &activity : activities)
        list.push_back(activity.toJson());
    return list;
}

std::optional<QList<ImportedActivity>> activitiesFromJson(const Json &list) {
    if (!list.is_array())
        return std::nullopt;
    QList<ImportedActivity> activities;
    activities.reserve(static_cast<qsizetype>(list.size()));
    for (const Json &element : list) {
        auto activity = ImportedActivity::fromJson(element);
        if (!activity)
            return std::nullopt;
        activities.append(std::move(*activity));
    }
    return activities;
}

} // namespace tw
