/*
 * Finds where the athlete is, by the Windows location service or by IP address, and names a
 * position through reverse lookup. The three tasks are independent: the Windows route yields bare
 * coordinates, which reverseLabel can name, while the IP route brings its own label. Each awaits
 * its source and hands the result to a parser that returns absent when something needed is missing
 * or of the wrong kind.
 */
#include "online/location.h"

#include "online/service_request.h"
#include "platform/shell_services.h"

#include <QStringList>

#include <chrono>
#include <cmath>

namespace tw {

namespace {

// Polls the watcher every 250 ms for at most 8 s and prints "lat;lon" only for a known position.
const QString locationScript = QStringLiteral(
    "Add-Type -AssemblyName System.Device; $w = New-Object System.Device.Location.GeoCoordinateWatcher; "
    "$w.Start(); $t = 0; while ($w.Status -ne 'Ready' -and $t -lt 32) { Start-Sleep -Milliseconds 250; $t++ }; "
    "$inv = [System.Globalization.CultureInfo]::InvariantCulture; "
    "if ($w.Status -eq 'Ready' -and -not $w.Position.Location.IsUnknown) { "
    "$w.Position.Location.Latitude.ToString($inv) + ';' + $w.Position.Location.Longitude.ToString($inv) }; "
    "$w.Stop()");

// Must stay above the script's own wait of 32 × 250 ms = 8 s; the remaining 6 s cover starting
// PowerShell and loading the assembly.
constexpr std::chrono::seconds locationLimit{14};

QUrl reverseUrl(const Endpoints &endpoints, GeoPosition position) {
    return serviceUrl(endpoints.nominatim, QStringLiteral("/reverse"),
                      {{QStringLiteral("lat"), coordinateText(position.latitude)},
                       {QStringLiteral("lon"), coordinateText(position.longitude)},
                       {QStringLiteral("format"), QStringLiteral("jsonv2")},
                       {QStringLiteral("zoom"), QStringLiteral("10")},
                       {QStringLiteral("accept-language"), QStringLiteral("de")}});
}

// The town's name, else the top-level name; absent when the first present one is not text.
std::optional<QString> parseReverseReply(const Json &reply) {
    // Stays null when there is no address or it has none of the three keys; only then is the
    // top-level name used. An address with "town" and "village" gives the town.
    const Json *name = nullptr;
    if (const Json *address = member(reply, "address")) {
        for (const char *key : {"city", "town", "village"}) {
            if ((name = member(*address, key)))
                break;
        }
    }
    return stringValue(name ? name : member(reply, "name"));
}

QUrl ipLocationUrl(const Endpoints &endpoints) {
    return serviceUrl(endpoints.ipGeolocation, QStringLiteral("/json/"), {});
}

// A missing city still yields a place, labelled "Dein Standort". A city that is not text rejects
// the reply, coordinates included.
std::optional<LocatedPlace> parseIpReply(const Json &reply) {
    const auto latitude = numberValue(member(reply, "latitude"));
    const auto longitude = numberValue(member(reply, "longitude"));
    const Json *city = member(reply, "city");
    if (!latitude || !longitude || (city && !city->is_string()))
        return std::nullopt;
    return LocatedPlace{{*latitude, *longitude}, stringValue(city).value_or(unnamedPlaceLabel())};
}

} // namespace

QString unnamedPlaceLabel() { return QStringLiteral("Dein Standort"); }

std::optional<GeoPosition> parseLocationOutput(const QString &output) {
    // The script's output ends in a line break, hence the trim. When the position is unknown it
    // prints nothing, which splits into one empty piece and so ends as absent.
    const QStringList pieces = output.trimmed().split(QLatin1Char(';'));
    if (pieces.size() != 2)
        return std::nullopt;
    // The script formats with the invariant culture, so the decimal sign is a point whatever the
    // Windows language.
    const auto latitude = parseDecimal(pieces[0]);
    const auto longitude = parseDecimal(pieces[1]);
    // The limits themselves are valid: "90;180" passes, "90.1;0" does not.
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
        return std::nullopt;
    return GeoPosition{*latitude, *longitude};
}

QCoro::Task<std::optional<GeoPosition>> locateByWindowsService() {
    const std::optional<QString> output = co_await platform::runPowerShell(locationScript, locationLimit);
    if (!output)
        co_return std::nullopt;
    co_return parseLocationOutput(*output);
}

QCoro::Task<std::optional<QString>> reverseLabel(Endpoints endpoints, GeoPosition position) {
    const Json reply = co_await fetchJson(reverseUrl(endpoints, position));
    co_return parseReverseReply(reply);
}

QCoro::Task<std::optional<LocatedPlace>> locateByIp(Endpoints endpoints) {
    const Json reply = co_await fetchJson(ipLocationUrl(endpoints));
    co_return parseIpReply(reply);
}

} // namespace tw
