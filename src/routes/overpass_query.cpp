/*
 * Cuts a route's samples into chunks and writes one Overpass query per chunk. Both searches in a
 * query run along the same coordinate list, and their results are merged into one output.
 */
#include "routes/overpass_query.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace tw {

namespace {

QString coordinateList(const QList<RouteSample> &chunk) {
    QStringList numbers;
    numbers.reserve(chunk.size() * 2);
    for (const RouteSample &sample : chunk) {
        // Fixed notation keeps exponents out of the query; five decimals are about a metre.
        numbers.append(QString::number(sample.lat, 'f', 5));
        numbers.append(QString::number(sample.lon, 'f', 5));
    }
    return numbers.join(u',');
}

} // namespace

QList<QList<RouteSample>> sampleChunks(const QList<RouteSample> &samples) {
    QList<QList<RouteSample>> chunks;
    // 250 samples give chunks of 120, 120 and 10; no samples give no chunks.
    for (qsizetype start = 0; start < samples.size(); start += samplesPerQuery)
        chunks.append(samples.mid(start, samplesPerQuery));
    return chunks;
}

QString overpassQuery(const QList<RouteSample> &chunk) {
    const QString around = coordinateList(chunk);
    // The closing 80 equals elementsPerQuery, the reader's own limit; change them together.
    return uR"([out:json][timeout:25];(node["amenity"~"^(drinking_water|fuel)$"](around:300,)"_s + around +
           uR"();node["shop"~"^(supermarket|convenience|bakery|kiosk|beverages)$"](around:300,)"_s + around +
           u"););out body 80;"_s;
}

} // namespace tw
