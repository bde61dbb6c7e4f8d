#pragma once

#include "core/demo/demo_data.h"
#include "core/records/imported_activity.h"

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

// The persona's fixed review.
QList<Slide> personaSlides(DemoProfile profile);

// A real profile's review from its whole catalogue, whatever the dates.
QList<Slide> realSlides(const QList<ImportedActivity> &activities);

// What the review shows now: the persona's slides in demo mode, else the real ones.
QList<Slide> rewindSlides(const AppState &state);

} // namespace tw::ui
