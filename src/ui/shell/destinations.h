#pragma once

#include <QList>
#include <QString>

namespace tw::ui {

enum class ScreenId { dashboard, routes, activities, compare, plan, racepacing, gear, settings, more };

struct Destination {
    QString label;
    QString icon;
    ScreenId screen;
};

// The navigation rail of the wide layout, index 0..7.
const QList<Destination> &wideDestinations();
// The bottom bar of the narrow layout, index 0..4.
const QList<Destination> &narrowDestinations();
// The rows of "Mehr".
const QList<Destination> &moreRows();

// Below this width the window uses the narrow layout.
inline constexpr int wideLayoutMinWidth = 640;

} // namespace tw::ui
