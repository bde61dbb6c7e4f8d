/*
 * Turns a GPX document into a route with its points, length, climb and name. The two entry points
 * differ only in where the text comes from, memory or a path; both parse it under the size limit
 * and hand the document to one shared builder. That builder gathers the usable points, gives up
 * below two, and then sums over neighbouring pairs. Each call owns its document, so no state is
 * kept between calls.
 */
#include "ingest/gpx_route.h"

#include "core/geo_distance.h"
#include "ingest/xml_document.h"
#include "ingest/xml_nodes.h"
#include "ingest/xml_numbers.h"

#include <QFileInfo>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tw {

namespace {

// Caps the work a huge track can cause; counted over all track points, usable or not.
constexpr int maxTrackPoints = 50'000;

// Below the Dead Sea shore or above Everest is a broken file, read like a missing value: one
// absurd figure would otherwise turn the whole ascent into nonsense.
constexpr double lowestElevation = -500;
constexpr double highestElevation = 9000;

double elevation(pugi::xml_node trkpt) {
    const double metres = xml::realIn(xml::firstChild(trkpt, "ele")).value_or(0.0);
    return metres >= lowestElevation && metres <= highestElevation ? metres : 0.0;
}

std::optional<RoutePoint> trackPoint(pugi::xml_node trkpt) {
    const pugi::xml_attribute latText = trkpt.attribute("lat");
    const pugi::xml_attribute lonText = trkpt.attribute("lon");
    if (!latText || !lonText)
        return std::nullopt;
    const std::optional<double> lat = xml::parseReal(latText.value());
    const std::optional<double> lon = xml::parseReal(lonText.value());
    // The limits themselves are valid: latitude 90 and longitude -180 pass.
    if (!lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 180)
        return std::nullopt;
    return RoutePoint{*lat, *lon, elevation(trkpt)};
}

// Matches by element name alone, so the points of all segments land in one list and the gap
// between two segments counts as a straight leg. An unusable point is left out, which makes its
// neighbours adjacent.
QList<RoutePoint> pointsNamed(const pugi::xml_document &document, const char *element) {
    QList<RoutePoint> points;
    int seen = 0;
    for (pugi::xml_node node = xml::nextElement(document, document); node && seen < maxTrackPoints;
         node = xml::nextElement(node, document)) {
        if (!xml::isElement(node, element))
            continue;
        ++seen;
        if (const std::optional<RoutePoint> point = trackPoint(node))
            points.append(*point);
    }
    return points;
}

// A recorded track; else the route points that route planners export (<rte><rtept>).
QList<RoutePoint> trackPoints(const pugi::xml_document &document) {
    QList<RoutePoint> points = pointsNamed(document, "trkpt");
    // Also falls back when track points exist but none is usable; each pass counts towards the cap
    // from zero.
    return points.isEmpty() ? pointsNamed(document, "rtept") : points;
}

// The first name element found in the document wins, whatever it belongs to. If it is blank, the
// fixed default is used and not the file name; without one, "tour.gpx" gives "tour".
QString routeName(const pugi::xml_document &document, const QString &fileName) {
    QString name;
    if (const pugi::xml_node nameNode = xml::firstDescendant(document, "name"))
        name = QString::fromStdString(xml::text(nameNode)).trimmed();
    else
        name = QString(fileName).remove(u".gpx"_s, Qt::CaseSensitive);
    return name.isEmpty() ? u"Importierte Route"_s : name;
}

std::optional<ImportedRoute> routeFromDocument(const pugi::xml_document &document, const QString &fileName) {
    ImportedRoute route;
    route.points = trackPoints(document);
    if (route.points.size() < 2)
        return std::nullopt;
    for (qsizetype i = 1; i < route.points.size(); ++i) {
        const RoutePoint &from = route.points[i - 1];
        const RoutePoint &to = route.points[i];
        route.km += dist(from.lat, from.lon, to.lat, to.lon);
        // Descents are ignored, not subtracted: elevations 100, 120, 110, 130 give 20 + 20 = 40.
        if (to.ele > from.ele)
            route.ascent += to.ele - from.ele;
    }
    route.name = routeName(document, fileName);
    route.fileName = fileName;
    return route;
}

} // namespace

std::optional<ImportedRoute> gpxRouteFromBytes(QByteArrayView text, const QString &fileName) {
    pugi::xml_document document;
    if (!xml::parse(document, text, maxGpxFileBytes))
        return std::nullopt;
    return routeFromDocument(document, fileName);
}

std::optional<ImportedRoute> readGpxRoute(const QString &path) {
    pugi::xml_document document;
    if (!xml::parseFile(document, path, maxGpxFileBytes))
        return std::nullopt;
    return routeFromDocument(document, QFileInfo(path).fileName());
}

} // namespace tw
