#pragma once

#include <QString>

#include <optional>

namespace tw {

// Current conditions at the athlete's place.
struct WeatherInfo {
    QString place;
    double tempC = 0.0;
    double windKmh = 0.0;
    double precipMm = 0.0;
    int code = 0; // WMO weather interpretation code
};

// The last night's sleep.
struct SleepInfo {
    int minutes = 0;
    std::optional<int> score;
};

// A newer build offered by the account server.
struct UpdateInfo {
    int build = 0;
    QString version;
    QString notes;
    QString windowsUrl;
};

} // namespace tw
