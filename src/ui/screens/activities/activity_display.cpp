/*
 * Turns sport keys, day counts and dates into the short German texts and icon names the activity
 * screens show. The functions keep no state and read no clock: how old a row is, or which day is
 * today, comes in as an argument. sportAndWhen() builds on sportAndAgo() for recent rows and
 * writes a date for older ones.
 */
#include "ui/screens/activities/activity_display.h"

#include "core/german_number.h"
#include "ui/screens/progress/best_texts.h"

namespace tw::ui {

QString sportName(const QString &sportKey) {
    if (sportKey == QLatin1String("rad"))
        return QStringLiteral("Rad");
    if (sportKey == QLatin1String("schwimmen"))
        return QStringLiteral("Schwimmen");
    return QStringLiteral("Laufen");
}

QString sportIcon(const QString &sportKey) {
    if (sportKey == QLatin1String("rad"))
        return QStringLiteral("bike");
    if (sportKey == QLatin1String("schwimmen"))
        return QStringLiteral("waves");
    return QStringLiteral("footprints");
}

QString agoText(int daysAgo) {
    if (daysAgo <= 0) // a clock that runs behind can put the start a little ahead
        return QStringLiteral("heute");
    if (daysAgo == 1)
        return QStringLiteral("gestern");
    return QStringLiteral("vor %1 Tagen").arg(daysAgo);
}

QString dayText(const QDate &day, const QDate &today) {
    if (day == today)
        return QStringLiteral("heute");
    if (day == today.addDays(-1))
        return QStringLiteral("gestern");
    return shortDate(day);
}

QString sportAndAgo(const DemoActivity &activity) {
    return sportName(activity.sport) + QStringLiteral(" · ") + agoText(activity.daysAgo);
}

QString sportAndWhen(const ActivityRow &row) {
    constexpr int week = 7;
    // Without a valid start there is no date to print, so the relative form stays; a row exactly
    // seven days old keeps it too.
    if (!row.startedAt.isValid() || row.activity.daysAgo <= week)
        return sportAndAgo(row.activity);
    const QDate day = row.startedAt.date();
    // Today is worked back from the row itself: a start on 20 December with daysAgo 20 gives 9
    // January, so the years differ and the date is written with its year.
    const QDate today = day.addDays(row.activity.daysAgo);
    const QString date = day.toString(day.year() == today.year() ? QStringLiteral("dd.MM.") : QStringLiteral("dd.MM.yyyy"));
    return sportName(row.activity.sport) + QStringLiteral(" · ") + date;
}

QString kmText(double km) { return germanNumber(km, 1); }

} // namespace tw::ui
