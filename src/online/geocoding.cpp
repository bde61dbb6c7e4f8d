/*
 * Turns typed text into a position and a label through one of two web services. geocodePlace picks
 * the service by the form of the text, and each has its own pair of helpers: one builds the
 * address, the other reads the first hit. The replies differ in shape, so the parsers are not
 * interchangeable.
 */
#include "online/geocoding.h"

#include "online/service_request.h"

#include <QRegularExpression>

namespace tw {

namespace {

// Nominatim sends coordinates as text.
std::optional<double> decimalMember(const Json &object, const char *key) {
    const auto text = stringValue(member(object, key));
    return text ? parseDecimal(*text) : std::nullopt;
}

QUrl postcodeUrl(const Endpoints &endpoints, const QString &postcode) {
    return serviceUrl(endpoints.nominatim, QStringLiteral("/search"),
                      {{QStringLiteral("postalcode"), postcode},
                       {QStringLiteral("country"), QStringLiteral("de")},
                       {QStringLiteral("format"), QStringLiteral("jsonv2")},
                       {QStringLiteral("limit"), QStringLiteral("1")},
                       {QStringLiteral("accept-language"), QStringLiteral("de")}});
}

// The reply is a bare array, and an empty one means that nothing was found. A hit without a name
// is labelled from the input, so 42103 becomes "PLZ 42103"; a name of another kind rejects the
// hit.
std::optional<LocatedPlace> parsePostcodeReply(const Json &reply, const QString &postcode) {
    if (!reply.is_array() || reply.empty())
        return std::nullopt;
    const Json &first = reply.front();
    const auto latitude = decimalMember(first, "lat");
    const auto longitude = decimalMember(first, "lon");
    const Json *name = member(first, "name");
    if (!latitude || !longitude || (name && !name->is_string()))
        return std::nullopt;
    return LocatedPlace{{*latitude, *longitude}, stringValue(name).value_or(QStringLiteral("PLZ ") + postcode)};
}

// Typed text can hold characters that have a meaning in a query, such as "&", so it goes through
// uriComponent. A postcode is digits only and needs no such step.
QUrl placeNameUrl(const Endpoints &endpoints, const QString &text) {
    return serviceUrl(endpoints.openMeteoGeocoding, QStringLiteral("/v1/search"),
                      {{QStringLiteral("name"), uriComponent(text)},
                       {QStringLiteral("count"), QStringLiteral("1")},
                       {QStringLiteral("language"), QStringLiteral("de")}});
}

// Here the hits sit under "results" and coordinates are JSON numbers, not text. Without a name,
// the typed text itself is the label.
std::optional<LocatedPlace> parsePlaceNameReply(const Json &reply, const QString &text) {
    const Json *results = member(reply, "results");
    if (!results || !results->is_array() || results->empty())
        return std::nullopt;
    const Json &first = results->front();
    const auto latitude = numberValue(member(first, "latitude"));
    const auto longitude = numberValue(member(first, "longitude"));
    const Json *name = member(first, "name");
    if (!latitude || !longitude || (name && !name->is_string()))
        return std::nullopt;
    return LocatedPlace{{*latitude, *longitude}, stringValue(name).value_or(text)};
}

// "1234" and "12345" match; "123", "123456" and "12345 " do not and are looked up as place names.
bool isPostcode(const QString &text) {
    // ASCII digits only, and nothing after them (not even a line break).
    static const QRegularExpression postcode(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{4,5}")));
    return postcode.match(text).hasMatch();
}

} // namespace

QCoro::Task<std::optional<LocatedPlace>> geocodePlace(Endpoints endpoints, QString text) {
    if (isPostcode(text)) {
        const Json reply = co_await fetchJson(postcodeUrl(endpoints, text));
        co_return parsePostcodeReply(reply, text);
    }
    const Json reply = co_await fetchJson(placeNameUrl(endpoints, text));
    co_return parsePlaceNameReply(reply, text);
}

} // namespace tw
