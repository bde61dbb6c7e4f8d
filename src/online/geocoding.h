#pragma once

#include "net/endpoints.h"
#include "online/location.h"

#include <QString>

#include <qcorotask.h>

#include <optional>

namespace tw {

// A typed place: four or five digits are a German postcode (Nominatim), anything else
// a place name (Open-Meteo geocoding). Absent when unknown or on any failure.
QCoro::Task<std::optional<LocatedPlace>> geocodePlace(Endpoints endpoints, QString text);

} // namespace tw
