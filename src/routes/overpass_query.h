#pragma once

#include "routes/route_samples.h"

#include <QList>
#include <QString>

namespace tw {

inline constexpr qsizetype samplesPerQuery = 120;

// Consecutive runs of samplesPerQuery samples, the last one possibly shorter.
QList<QList<RouteSample>> sampleChunks(const QList<RouteSample> &samples);

// The Overpass QL asking for drinking water, fuel stations and food shops within 300 m of the
// polyline through the chunk's samples.
QString overpassQuery(const QList<RouteSample> &chunk);

} // namespace tw
