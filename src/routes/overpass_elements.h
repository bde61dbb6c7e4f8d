#pragma once

#include "core/json.h"
#include "routes/route_poi.h"
#include "routes/route_samples.h"

#include <QByteArrayView>
#include <QList>

#include <optional>

namespace tw {

// The query asks for no more; a server that sends more is not read further.
inline constexpr qsizetype elementsPerQuery = 80;

// A longer answer is not parsed at all.
inline constexpr qsizetype maxReplyCharacters = 4'194'304;

// The "elements" of an Overpass answer body: empty when it names none; absent when the body is
// not UTF-8, longer than maxReplyCharacters, not a JSON object, or "elements" is no array.
std::optional<Json> overpassReplyElements(QByteArrayView body);

// The supply points among the first elementsPerQuery entries of an Overpass "elements" array,
// each at the km of the nearest of the route's samples. Entries without a position are skipped;
// anything but an array gives none.
QList<RoutePoi> poisFromElements(const Json &elements, const QList<RouteSample> &samples);

} // namespace tw
