/*
 * Gives each skip reason its German text through a switch without a default branch, so a compiler
 * with enum warnings on points out a reason that lacks one. A value outside the enumerators falls
 * through to a null string.
 */
#include "core/records/skipped_file.h"

namespace tw {

QString importSkipReasonText(ImportSkipReason reason) {
    switch (reason) {
    case ImportSkipReason::notActivityFile:
        return QStringLiteral("Weder FIT- noch TCX-Datei");
    case ImportSkipReason::unreadable:
        return QStringLiteral("Datei lässt sich nicht öffnen");
    case ImportSkipReason::tooLarge:
        return QStringLiteral("Datei ist zu groß zum Einlesen");
    case ImportSkipReason::broken:
        return QStringLiteral("Datei ist beschädigt oder unvollständig");
    case ImportSkipReason::noSession:
        return QStringLiteral("Keine Trainingseinheit in der Datei (z. B. Einstellungen oder Workout)");
    case ImportSkipReason::tooShort:
        return QStringLiteral("Training kürzer als eine Minute");
    }
    return {};
}

} // namespace tw
