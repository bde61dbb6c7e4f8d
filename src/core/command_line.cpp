/*
 * Picks the start screen from the arguments; each match overwrites the last, so "--screen=2
 * --screen=x" gives 0.
 */
#include "core/command_line.h"

#include <algorithm>

namespace tw {

int initialScreenFrom(const QStringList &arguments) {
    const QString prefix = QStringLiteral("--screen=");
    int screen = 0;
    for (const QString &argument : arguments) {
        if (!argument.startsWith(prefix))
            continue;
        bool ok = false;
        // Parsed as 64 bits, so 3000000000 is still a number and clamps to 7.
        const qlonglong value = argument.mid(prefix.size()).trimmed().toLongLong(&ok);
        screen = ok ? static_cast<int>(std::clamp<qlonglong>(value, 0, 7)) : 0;
    }
    return screen;
}

} // namespace tw
