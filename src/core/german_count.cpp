/*
 * Puts a number before its noun; only exactly 1 takes the singular, so -1 takes the plural.
 */
#include "core/german_count.h"

namespace tw {

// Returns a reference to one of the arguments, so the result must not outlive them.
const QString &nounFor(qint64 count, const QString &one, const QString &many) { return count == 1 ? one : many; }

QString counted(qint64 count, const QString &one, const QString &many) {
    return QString::number(count) + QLatin1Char(' ') + nounFor(count, one, many);
}

} // namespace tw
