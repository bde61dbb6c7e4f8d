#pragma once

#include <QString>

namespace tw {

// A count with its noun in the right number: "1 Aktivität", "3 Aktivitäten", "0 Aktivitäten".
QString counted(qint64 count, const QString &one, const QString &many);

// The noun alone, for texts where the number stands apart: "statt 1 Minute".
const QString &nounFor(qint64 count, const QString &one, const QString &many);

} // namespace tw
