/*
 * Picks a waiting text from a fixed table of German lines keyed by sport. The lines of the given
 * sports are joined into one list and the time selects an entry, so the same keys and second give
 * the same text.
 */
#include "core/loading_quips.h"

#include <QHash>

namespace tw {

namespace {

const QHash<QString, QStringList> &quipTable() {
    static const QHash<QString, QStringList> table{
        {QStringLiteral("laufen"),
         {QStringLiteral("Datenübertragung ist langsamer als deine Pace."),
          QStringLiteral("Schuhe zubinden — fast fertig."),
          QStringLiteral("Negative Split: Die zweite Hälfte lädt schneller.")}},
        {QStringLiteral("rad"),
         {QStringLiteral("Nur noch einen Moment — Schlauch wird gewechselt."),
          QStringLiteral("Kette läuft. Gleich laufen auch deine Daten."),
          QStringLiteral("Wir warten kurz das Ende der Abfahrt ab.")}},
        {QStringLiteral("schwimmen"),
         {QStringLiteral("Deine Daten kraulen gerade durch die Leitung."),
          QStringLiteral("Kurz die Schwimmbrille entnebeln …")}},
        {QStringLiteral("triathlon"), {QStringLiteral("Wechselzone: Deine Daten steigen gerade vom Rad.")}},
    };
    return table;
}

} // namespace

QString LoadingQuips::pick(const QStringList &sportKeys, qint64 epochSeconds) {
    QStringList quips;
    for (const QString &key : sportKeys)
        quips += quipTable().value(key);
    // Counts the keys as given, so repeated or unknown ones count towards the three as well.
    if (sportKeys.size() >= 3)
        quips += quipTable().value(QStringLiteral("triathlon"));
    // Unknown keys add nothing; this exit also keeps the modulo below from dividing by zero.
    if (quips.isEmpty())
        return QStringLiteral("Einen Moment …");
    const auto n = static_cast<qint64>(quips.size());
    // The second modulo keeps the index in range for negative times: with n = 6, -1 % 6 is -1, and
    // adding 6 gives index 5.
    return quips.at(static_cast<qsizetype>(((epochSeconds % n) + n) % n));
}

} // namespace tw
