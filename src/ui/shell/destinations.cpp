/*
 * Each list is a function-local static, built on first call and returned by reference, so an
 * entry's position can serve as its index while the program runs.
 */
#include "ui/shell/destinations.h"

namespace tw::ui {

namespace {
// Labels go through fromUtf8 because some, such as "Ausrüstung", hold non-ASCII letters; the icon
// names are plain ASCII.
Destination dest(const char *label, const char *icon, ScreenId screen) {
    return {QString::fromUtf8(label), QString::fromLatin1(icon), screen};
}
} // namespace

const QList<Destination> &wideDestinations() {
    static const QList<Destination> list{
        dest("Start", "house", ScreenId::dashboard),
        dest("Routen", "route", ScreenId::routes),
        dest("Aktivitäten", "activity", ScreenId::activities),
        dest("Vergleich", "arrow-left-right", ScreenId::compare),
        dest("Plan", "calendar-days", ScreenId::plan),
        dest("Racepacing", "gauge", ScreenId::racepacing),
        dest("Ausrüstung", "wrench", ScreenId::gear),
        dest("Einstellungen", "settings", ScreenId::settings),
    };
    return list;
}

// An index means nothing without its list: ScreenId::plan is 1 here but 4 in the wide list.
const QList<Destination> &narrowDestinations() {
    static const QList<Destination> list{
        dest("Start", "house", ScreenId::dashboard),
        dest("Plan", "calendar-days", ScreenId::plan),
        dest("Training", "activity", ScreenId::activities),
        dest("Routen", "route", ScreenId::routes),
        dest("Mehr", "ellipsis", ScreenId::more),
    };
    return list;
}

// The four wide destinations without a tab of their own; MoreScreen opens a row by its position
// here.
const QList<Destination> &moreRows() {
    static const QList<Destination> list{
        dest("Ausrüstung", "wrench", ScreenId::gear),
        dest("Vergleich", "arrow-left-right", ScreenId::compare),
        dest("Racepacing", "gauge", ScreenId::racepacing),
        dest("Einstellungen", "settings", ScreenId::settings),
    };
    return list;
}

} // namespace tw::ui
