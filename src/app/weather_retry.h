#pragma once

namespace tw {

class NetworkReturn;
class WeatherWatch;

// Looks for weather that could not be had again at the moments it may have become reachable: the
// system reports the network back, or the athlete brings the app to the front.
void retryWeatherWhenBack(WeatherWatch &weather, const NetworkReturn &network);

} // namespace tw
