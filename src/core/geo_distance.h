#pragma once

namespace tw {

// Great-circle distance in kilometres between two coordinates in degrees (haversine, radius 6371 km).
double dist(double lat1, double lon1, double lat2, double lon2);

// The longitude, moved by whole turns to lie within half a turn of the reference: applied point
// by point, a track that crosses the 180th meridian stays in one piece instead of spanning the world.
double nearestLongitude(double lon, double reference);

} // namespace tw
