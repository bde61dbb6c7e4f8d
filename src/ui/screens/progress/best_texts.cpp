/*
 * Formats bests, times, paces, power and dates as short German text for the screens. The two name
 * tables run parallel to bestDistanceMetres and bestPowerSeconds, so one index serves both the
 * figure and its name.
 */
#include "ui/screens/progress/best_texts.h"

#include "core/german_number.h"
#include "core/records/activity_bests.h"
#include "training/personal_records.h"


#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tw::ui {

QString bestDistanceName(std::size_t index) {
    static const std::array<QString, bestDistanceMetres.size()> names{u"1 km"_s, u"5 km"_s, u"10 km"_s,
                                                                      u"Halbmarathon"_s, u"Marathon"_s};
    // at() throws for an index past the end, so a failed search can't pass as a name.
    return names.at(index);
}

QString bestWindowName(std::size_t index) {
    static const std::array<QString, bestPowerSeconds.size()> names{u"5 s"_s, u"1 min"_s, u"5 min"_s, u"20 min"_s,
                                                                    u"60 min"_s};
    return names.at(index);
}

QString raceTime(int seconds) {
    const int hours = seconds / 3600;
    // 5465 s give 1 hour, 91 % 60 = 31 minutes and 5 seconds, "1:31:05". Below an hour the minutes
    // stay unpadded: 238 s are "3:58".
    const int minutes = seconds / 60 % 60;
    const QString tail = u"%1"_s.arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (hours > 0)
        return u"%1:%2:%3"_s.arg(hours).arg(minutes, 2, 10, QLatin1Char('0')).arg(tail);
    return u"%1:%2"_s.arg(minutes).arg(tail);
}

QString racePace(int seconds, double metres) { return raceTime(paceSecondsPerKm(seconds, metres)) + u" /km"_s; }

QString wattsText(double watts) { return germanNumber(watts, 1) + u" W"_s; }

// The weight must not be zero; ridesCard checks this first. 312.4 W at 72 kg give "4,34 W/kg".
QString wattsPerKgText(double watts, int kilograms) { return germanNumber(watts / kilograms, 2) + u" W/kg"_s; }

QString shortDate(QDate date) { return date.toString(u"dd.MM.yyyy"_s); }

} // namespace tw::ui
