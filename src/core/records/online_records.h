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

    // Rain now or in the code: more than 0.1 mm, or a drizzle, rain, snow or shower code.
    bool rainExpected() const;
    // What to wear for a workout outside, phrases joined with " · ".
    QString clothingAdvice(bool bike) const;
};

// The last night's sleep.
struct SleepInfo {
    int minutes = 0;
    std::optional<int> score;

    // "7 h 22 min".
    QString durationLabel() const;
};

// A newer build offered by the account server.
struct UpdateInfo {
    int build = 0;
    QString version;
    QString notes;
    QString windowsUrl;
};

// Where the browser goes to connect Polar or Strava, or the message to show instead.
struct ConnectTarget {
    std::optional<QString> url;
    QString message; // when there is no url
};

} // namespace tw
