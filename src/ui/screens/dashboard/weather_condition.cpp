/*
 * Maps a weather code to a German label and an icon name through one shared chain of tests, so
 * that the two public functions cannot disagree about a code.
 */
#include "ui/screens/dashboard/weather_condition.h"

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

struct Condition {
    QString label;
    QString icon;
};

// Codes between the listed ranges, such as 58 or 90, and negative ones fall through to
// "Wechselhaft", so a label and an icon come back for any int. From 95 upwards everything counts
// as a thunderstorm.
Condition condition(int code) {
    if (code == 0)
        return {u"Klar"_s, u"sun"_s};
    if (code == 1 || code == 2)
        return {u"Leicht bewölkt"_s, u"cloud-sun"_s};
    if (code == 3)
        return {u"Bedeckt"_s, u"cloud"_s};
    if (code == 45 || code == 48)
        return {u"Nebel"_s, u"cloud-fog"_s};
    if (code >= 51 && code <= 57)
        return {u"Niesel"_s, u"cloud-drizzle"_s};
    if (code >= 61 && code <= 67)
        return {u"Regen"_s, u"cloud-rain"_s};
    if (code >= 71 && code <= 77)
        return {u"Schnee"_s, u"cloud-snow"_s};
    if (code >= 80 && code <= 82)
        return {u"Schauer"_s, u"cloud-rain-wind"_s};
    if (code >= 95)
        return {u"Gewitter"_s, u"cloud-lightning"_s};
    return {u"Wechselhaft"_s, u"cloud-sun"_s};
}

} // namespace

QString conditionLabel(int code) { return condition(code).label; }
QString conditionIcon(int code) { return condition(code).icon; }

} // namespace tw::ui
