#pragma once

namespace tw {

// Great-circle distance in kilometres between two coordinates in degrees (haversine, radius 6371 km).
double dist(double lat1, double lon1, double lat2, double lon2);

} // namespace tw
