/*
 * Converts gear items to and from their JSON form. Writing nests wear points in items and items in
 * a list; reading goes the same way down and gives up at the first value that does not fit, so a
 * caller gets a complete result or none. The read helpers return false for a wrong kind and leave
 * the target untouched when a member is missing, which keeps the record's default.
 */
#include "gear/gear_json.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tw {

namespace {

// Fraction dropped; numbers beyond qint64 saturate instead of wrapping.
qint64 truncatedInt(const Json &number) {
    // Integers are handled apart from doubles, because a double cannot hold every 64-bit value
    // exactly. Unsigned ones are capped before the cast, as they may exceed the signed range.
    if (number.is_number_integer())
        return number.is_number_unsigned()
                   ? static_cast<qint64>(std::min<std::uint64_t>(number.get<std::uint64_t>(),
                                                                 std::numeric_limits<qint64>::max()))
                   : number.get<qint64>();
    const double value = number.get<double>();
    if (std::isnan(value))
        return 0;
    // 2^63 is the first double past the range; the clamp keeps the cast defined.
    constexpr double limit = 9223372036854775808.0;
    // Truncation goes towards zero: 250.9 becomes 250 and -2.7 becomes -2.
    const double truncated = std::trunc(value);
    if (truncated >= limit)
        return std::numeric_limits<qint64>::max();
    // The lower bound itself, -2^63, is a valid qint64, so only values below it are clamped,
    // whereas the upper check includes its limit.
    if (truncated < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(truncated);
}

// Reads a text member into target; false when it is there but no text.
bool readText(const Json &object, const char *name, QString &target) {
    const Json *value = member(object, name);
    if (!value)
        return true;
    if (!value->is_string())
        return false;
    target = toQt(value->get_ref<const std::string &>());
    return true;
}

// Follows readText's rule for missing members; a number written as text counts as the wrong kind.
bool readInt(const Json &object, const char *name, qint64 &target) {
    const Json *value = member(object, name);
    if (!value)
        return true;
    if (!value->is_number())
        return false;
    target = truncatedInt(*value);
    return true;
}

// Unlike the other members an id has no default, so a missing one is a failure too.
bool readId(const Json &object, QString &target) {
    const std::optional<QString> id = stringValue(member(object, "id"));
    if (!id)
        return false;
    target = *id;
    return true;
}

std::optional<WearPoint> wearPointFromJson(const Json &object) {
    WearPoint point;
    // The checks stop at the first failure, and the partly filled point is then dropped.
    if (!object.is_object() || !readId(object, point.id) || !readText(object, "n", point.name) ||
        !readInt(object, "i", point.interval) || !readInt(object, "r", point.reset))
        return std::nullopt;
    return point;
}

Json wearPointToJson(const WearPoint &point) {
    // The keys have to match those wearPointFromJson reads, or stored points lose values or fail
    // to load.
    return Json{{"id", toStd(point.id)}, {"n", toStd(point.name)}, {"i", point.interval}, {"r", point.reset}};
}

} // namespace

Json gearItemToJson(const GearItem &item) {
    Json points = Json::array();
    for (const WearPoint &point : item.points)
        points.push_back(wearPointToJson(point));
    return Json{{"id", toStd(item.id)}, {"n", toStd(item.name)}, {"s", toStd(item.sport)}, {"p", std::move(points)}};
}

std::optional<GearItem> gearItemFromJson(const Json &object) {
    GearItem item;
    if (!object.is_object() || !readId(object, item.id) || !readText(object, "n", item.name) ||
        !readText(object, "s", item.sport))
        return std::nullopt;
    const Json *points = member(object, "p");
    // Without a points member the item is still valid and keeps the record's default points.
    if (!points)
        return item;
    if (!points->is_array())
        return std::nullopt;
    for (const Json &element : *points) {
        auto point = wearPointFromJson(element);
        // One bad point rejects the whole item rather than vanishing from it unnoticed.
        if (!point)
            return std::nullopt;
        item.points.append(std::move(*point));
    }
    return item;
}

Json gearToJson(const QList<GearItem> &items) {
    Json list = Json::array();
    for (const GearItem &item : items)
        list.push_back(gearItemToJson(item));
    return list;
}

std::optional<QList<GearItem>> gearFromJson(const Json &list) {
    if (!list.is_array())
        return std::nullopt;
    QList<GearItem> items;
    items.reserve(static_cast<qsizetype>(list.size()));
    for (const Json &element : list) {
        auto item = gearItemFromJson(element);
        // One bad item rejects the whole list, so restoreGear never publishes a shortened one.
        if (!item)
            return std::nullopt;
        items.append(std::move(*item));
    }
    return items;
}

} // namespace tw
