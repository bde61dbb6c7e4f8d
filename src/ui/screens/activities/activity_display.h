#pragma once

#include "core/demo/demo_data.h"
#include "ui/screens/activities/activity_row.h"

#include <QDate>
#include <QString>

namespace tw::ui {

// "Rad", "Schwimmen", or "Laufen" for every other sport key.
QString sportName(const QString &sportKey);

// The outline icon of a sport key: bike, waves, or footprints for every other key.
QString sportIcon(const QString &sportKey);

// "heute", "gestern", "vor 3 Tagen".
QString agoText(int daysAgo);

// A calendar day as the pickers name it: "heute", "gestern", else "14.12.2026".
QString dayText(const QDate &day, const QDate &today);

// "Rad · vor 3 Tagen".
QString sportAndAgo(const DemoActivity &activity);

// The same for a feed row; one from more than a week ago by its date ("Laufen · 14.11."), with its
// year when that is not this one's.
QString sportAndWhen(const ActivityRow &row);

// A distance with one decimal and a decimal point, halves away from zero: "8.0".
QString kmText(double km);

} // namespace tw::ui
