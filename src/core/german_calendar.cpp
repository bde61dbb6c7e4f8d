/*
 * Looks up German day and month names in fixed tables; each public function hands its table and a
 * one-based number to one shared template that checks the bounds.
 */
#include "core/german_calendar.h"

#include <array>

namespace tw {

namespace {
// N is deduced from the table, so one check fits both seven days and twelve months; weekday 0 or 8
// gives a null QString instead of a read outside the array.
template <std::size_t N>
QString pick(const std::array<const char *, N> &names, int oneBased) {
    if (oneBased < 1 || oneBased > static_cast<int>(N))
        return {};
    return QString::fromUtf8(names[static_cast<std::size_t>(oneBased - 1)]);
}
} // namespace

QString weekdayName(int day) {
    static constexpr std::array<const char *, 7> names{"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                                       "Freitag", "Samstag",  "Sonntag"};
    return pick(names, day);
}

QString weekdayShort(int day) {
    static constexpr std::array<const char *, 7> names{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    return pick(names, day);
}

QString monthName(int month) {
    static constexpr std::array<const char *, 12> names{"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                                        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    return pick(names, month);
}

} // namespace tw
