#pragma once

#include "core/demo/demo_data.h"
#include "core/records/imported_activity.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tw {
class AppState;
}

namespace tw::ui {

// One card of the year review.
struct Slide {
    QString title;
    QString value; // the large number or phrase
    QString subtitle; // may be empty
    QString text;

    bool operator==(const Slide &) const = default;
};

// The year under review on a day: the year before until January is over, since a year that has
// just begun holds a few days at most.
int rewindYear(const QDate &today);

// The persona's fixed review.
QList<Slide> personaSlides(DemoProfile profile);

// A real profile's review of one calendar year: only the activities started in it count.
QList<Slide> realSlides(const QList<ImportedActivity> &activities, int year);

// What the review of the year shows: the persona's slides in demo mode, else the real ones.
QList<Slide> rewindSlides(const AppState &state, int year);

} // namespace tw::ui
