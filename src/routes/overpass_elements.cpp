/*
 * Turns the raw body of an Overpass answer into supply points in two steps. overpassReplyElements
 * checks the body and extracts the element array; poisFromElements then reads that array, giving
 * each point a kind, a display name and a km taken from the route's samples. A malformed body
 * makes the whole answer absent, whereas an element without a position costs just that element.
 */
#include "routes/overpass_elements.h"

#include "core/geo_distance.h"

#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <string_view>

using namespace Qt::StringLiterals;

namespace tw {

namespace {

// Null tags give an absent value, which compares unequal to each string below, so an element
// without tags ends up as a "shop" named "Supermarkt".
std::optional<QString> tag(const Json *tags, const char *name) {
    return tags ? stringValue(member(*tags, name)) : std::nullopt;
}

// The amenity decides before any shop tag: a fuel station that also carries shop=kiosk is "fuel".
QString kindOf(const Json *tags) {
    const std::optional<QString> amenity = tag(tags, "amenity");
    if (amenity == u"drinking_water"_s)
        return u"water"_s;
    if (amenity == u"fuel"_s)
        return u"fuel"_s;
    return u"shop"_s;
}

QString defaultName(const QString &kind, const Json *tags) {
    if (kind == u"water"_s)
        return u"Trinkwasserstelle"_s;
    if (kind == u"fuel"_s)
        return u"Tankstelle"_s;
    const std::optional<QString> shop = tag(tags, "shop");
    if (shop == u"bakery"_s)
        return u"Bäckerei"_s;
    if (shop == u"kiosk"_s)
        return u"Kiosk"_s;
    if (shop == u"beverages"_s)
        return u"Getränkemarkt"_s;
    return u"Supermarkt"_s;
}

// On equal distances the earlier sample wins.
double kmOfNearestSample(const QList<RouteSample> &samples, double lat, double lon) {
    // Starting at infinity lets the first finite distance win; with no samples the km stays 0.
    double nearest = std::numeric_limits<double>::infinity();
    double km = 0.0;
    for (const RouteSample &sample : samples) {
        const double d = dist(lat, lon, sample.lat, sample.lon);
        if (d < nearest) {
            nearest = d;
            km = sample.km;
        }
    }
    return km;
}

std::optional<RoutePoi> poiFrom(const Json &element, const QList<RouteSample> &samples) {
    const std::optional<double> lat = numberValue(member(element, "lat"));
    const std::optional<double> lon = numberValue(member(element, "lon"));
    if (!lat || !lon)
        return std::nullopt;
    const Json *tags = member(element, "tags");
    const QString kind = kindOf(tags);
    // A name tag of blanks names nothing; the kind's own name stands in.
    const QString given = tag(tags, "name").value_or(QString()).trimmed();
    const QString name = given.isEmpty() ? defaultName(kind, tags) : given;
    return RoutePoi{*lat, *lon, kind, name, kmOfNearestSample(samples, *lat, *lon)};
}

} // namespace

QList<RoutePoi> poisFromElements(const Json &elements, const QList<RouteSample> &samples) {
    QList<RoutePoi> pois;
    if (!elements.is_array())
        return pois;
    // The limit counts entries read, not points found, so skipped entries use it up too.
    const auto read = std::min<std::size_t>(elements.size(), elementsPerQuery);
    for (std::size_t i = 0; i < read; ++i) {
        if (const std::optional<RoutePoi> poi = poiFrom(elements[i], samples))
            pois.append(*poi);
    }
    return pois;
}

std::optional<Json> overpassReplyElements(QByteArrayView body) {
    // Stateless makes a multi-byte character cut off at the end of the body count as an error
    // instead of being held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    // The size is in UTF-16 units, not bytes: "ä" takes two bytes in the body but counts once
    // here.
    if (utf8.hasError() || text.size() > maxReplyCharacters)
        return std::nullopt;
    const Json reply = parseJson(std::string_view(body.data(), static_cast<size_t>(body.size())));
    if (!reply.is_object())
        return std::nullopt;
    // A missing "elements" means nothing was found, which callers can tell apart from an unusable
    // answer.
    const Json *elements = member(reply, "elements");
    if (!elements)
        return Json::array();
    if (!elements->is_array())
        return std::nullopt;
    return *elements;
}

} // namespace tw
