#pragma once

#include <QDate>
#include <QString>

namespace tw::ui {

// "1 km", "5 km", "10 km", "Halbmarathon", "Marathon" for the run distances kept.
QString bestDistanceName(std::size_t index);
// "5 s", "1 min", "5 min", "20 min", "60 min" for the power windows kept.
QString bestWindowName(std::size_t index);

// A finishing time: "3:58", "19:42", "1:31:05".
QString raceTime(int seconds);
// A pace over a distance: "3:56 /km".
QString racePace(int seconds, double metres);
// "312,4 W".
QString wattsText(double watts);
// "4,35 W/kg".
QString wattsPerKgText(double watts, int kilograms);
// "14.12.2026".
QString shortDate(QDate date);

} // namespace tw::ui
